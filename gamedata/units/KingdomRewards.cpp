#include "gamedata/units/KingdomRewards.h"

#include "base/Exceptions.h"
#include "gamedata/settings/SettingJson.h"

KingdomRewards::KingdomRewards(const nlohmann::ordered_json& object) {
    if (!object.is_object()) throw InvalidOperationException("Expected a JSON object.");
    for (const auto& [index, row] : object.items()) {
        if (!row.is_object()) throw InvalidOperationException("Reward row \"" + index + "\" is not an object.");
        KingdomReward reward;
        reward.RewardItems = setting_json::Optional<Yield>(row, "rewards");
        reward.Description = GdsAbstractBase::GetText(row, "description");
        reward.MaxShowPlayer = setting_json::Int(row, "max_show_players");
        reward.Order = setting_json::Int(row, "order");
        KingdomRewardDic.insert_or_assign(index, std::move(reward));
    }
}
