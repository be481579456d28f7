/*
 * Builds the arena union record from a JSON row, then answers two read-only questions on it: which
 * union item holds a kingdom, and whether a time lies inside the view window.
 */
#include "gamedata/records/arena/GdsArenaUnion.h"

#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using json_rows::Text;

ArenaUnionItem::ArenaUnionItem(const Json& token)
    : UnionId(Text(token, "union_id")),
      DisplayName(Text(token, "display_name")),
      UnionKingdoms(json_rows::TextEntries(token, "union_kingdoms")) {}

GdsArenaUnion::GdsArenaUnion(const Json& row)
    : GdsAbstractBase(row), LastSeasonSchedule(Require(row, "last_season_schedule")) {
    for (const auto& item : json_rows::ObjectEntries<ArenaUnionItem>(row, "union_list"))
        ArenaUnionItems.push_back(std::move(*item));
    TimeSchedule = std::make_shared<ScheduleTime>(Require(row, "time_schedule"));
}

bool GdsArenaUnion::InKingdom(std::string_view kingdomId, int32_t& index) const {
    for (size_t i = 0; i < ArenaUnionItems.size(); ++i) {
        for (const auto& kingdom : ArenaUnionItems[i].UnionKingdoms) {
            if (kingdom == kingdomId) {
                index = static_cast<int32_t>(i);
                return true;
            }
        }
    }
    // 0 is also the position of the first union, so callers must test the returned bool before
    // using the index.
    index = 0;
    return false;
}

bool GdsArenaUnion::InArenaUnion(int64_t currentTime) const {
    // A record decoded without a window has a null TimeSchedule and is not in force.
    return TimeSchedule && TimeSchedule->ViewStartTime < currentTime && currentTime < TimeSchedule->ViewEndTime;
}
