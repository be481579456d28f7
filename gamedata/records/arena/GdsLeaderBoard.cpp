/*
 * Reads a leaderboard row from JSON, building the reward table last and only when the row has one.
 */
#include "gamedata/records/arena/GdsLeaderBoard.h"

#include "gamedata/store/JsonRows.h"

using json_rows::Int32;
using json_rows::Text;

GdsLeaderBoard::GdsLeaderBoard(const nlohmann::ordered_json& row)
    : GdsAbstractBase(row),
      DisplayName(Text(row, "display_name")),
      MaxShowNum(Int32(row, "max_show_number")),
      BgImage(Text(row, "bg_image")),
      RankType(Int32(row, "ranking_type")) {
    const auto* rewards = json_rows::Find(row, "kingdom_rewards");
    // An absent, null or array value leaves KingdomReward null.
    if (rewards && rewards->is_object()) KingdomReward = std::make_shared<KingdomRewards>(*rewards);
}
