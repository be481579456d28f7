/*
 * Fills an avatar part from its JSON row by key name, after the base constructor has taken the
 * same row.
 */
#include "gamedata/records/social/GdsPlayerAvatar.h"

#include "gamedata/store/JsonRows.h"

GdsPlayerAvatar::GdsPlayerAvatar(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    using namespace json_rows;
    IconPath = Text(row, "path");
    Type = Int32(row, "type");
    DisplayName = Text(row, "display_name");
    Description = Text(row, "description");
    Duration = Int64(row, "duration");
    AvatarTemplate = Text(row, "prefab");
}
