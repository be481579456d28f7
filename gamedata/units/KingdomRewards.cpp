#include "gamedata/units/KingdomRewards.h"

#include "base/Exceptions.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/JsonRows.h"

KingdomRewards::KingdomRewards(const nlohmann::ordered_json& object) {
    if (!object.is_object()) throw InvalidOperationException("Expected a JSON object.");
    for (const auto& [index, row] : object.items()) {
        if (!row.is_object()) throw InvalidOperationException("Reward row \"" + index + "\" is not an object.");
        KingdomReward reward;
        reward.RewardItems = json_rows::Record<Yield>(row, "rewards");
        reward.Description = GdsAbstractBase::GetText(row, "description");
        reward.MaxShowPlayer = json_rows::RequiredInt32(row, "max_show_players");
        reward.Order = json_rows::RequiredInt32(row, "order");
        KingdomRewardDic.insert_or_assign(index, std::move(reward));
    }
}
