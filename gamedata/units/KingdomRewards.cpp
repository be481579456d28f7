/*
 * Turns the JSON object of reward rows into a dictionary in file order, checking the shape of the
 * table and of each row before any member is read.
 */
#include "gamedata/units/KingdomRewards.h"

#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/JsonRowKinds.h"

KingdomRewards::KingdomRewards(const nlohmann::ordered_json& object) {
    json_rows::ObjectOf(object, "kingdom_rewards");
    for (const auto& [index, row] : object.items()) {
        // The row keyed "1" is named "kingdom_rewards.1" here.
        json_rows::ObjectOf(row, "kingdom_rewards." + index);
        KingdomReward reward;
        reward.RewardItems = json_rows::Record<Yield>(row, "rewards");
        reward.Description = GdsAbstractBase::GetText(row, "description");
        reward.MaxShowPlayer = json_rows::RequiredInt32(row, "max_show_players");
        reward.Order = json_rows::RequiredInt32(row, "order");
        KingdomRewardDic.insert_or_assign(index, std::move(reward));
    }
}
