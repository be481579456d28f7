#include "gamedata/records/arena/GdsLeaderBoard.h"

#include "gamedata/records/campaign/CampaignJson.h"

using campaign_json::Int32;
using campaign_json::Text;

GdsLeaderBoard::GdsLeaderBoard(const nlohmann::ordered_json& row)
    : GdsAbstractBase(row),
      DisplayName(Text(row, "display_name")),
      MaxShowNum(Int32(row, "max_show_number")),
      BgImage(Text(row, "bg_image")),
      RankType(Int32(row, "ranking_type")) {
    const auto* rewards = campaign_json::Find(row, "kingdom_rewards");
    if (rewards && rewards->is_object()) KingdomReward = std::make_shared<KingdomRewards>(*rewards);
}
