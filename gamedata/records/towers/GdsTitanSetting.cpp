/*
 * Reads the titan settings from a JSON row, leaving the star map unset, rather than empty, when
 * its key is missing.
 */
#include "gamedata/records/towers/GdsTitanSetting.h"

#include "gamedata/store/JsonRows.h"

GdsTitanSetting::GdsTitanSetting(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    TitanDramaId = json_rows::Text(row, "titan_drama");
    TitanBattleTime = json_rows::Int32(row, "titan_battle_time");
    if (json_rows::Find(row, "titan_star_level"))
        TitanStarLevel = GetIntKeyDataFromObject<std::vector<int32_t>>(row, "titan_star_level");
}
