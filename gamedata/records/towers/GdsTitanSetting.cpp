#include "gamedata/records/towers/GdsTitanSetting.h"

#include "gamedata/records/campaign/CampaignJson.h"

GdsTitanSetting::GdsTitanSetting(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    TitanDramaId = campaign_json::Text(row, "titan_drama");
    TitanBattleTime = campaign_json::Int32(row, "titan_battle_time");
    if (campaign_json::Find(row, "titan_star_level"))
        TitanStarLevel = GetIntKeyDataFromObject<std::vector<int32_t>>(row, "titan_star_level");
}
