/*
 * Holds the reply steps of commands that use up pieces: reading rewards is kept apart from
 * granting them, so a caller can read first and change the player afterwards.
 */
#include "features/equipment/commands/EquipmentReplies.h"

#include "foundation/Utility.h"
#include "gamedata/rules/Yield.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

namespace EquipmentReplies {

// Filters the ids first and then removes the remaining ones in a single call.
void RemovePieces(UserData& user, const std::vector<std::string>& ids, std::string_view command) {
    std::vector<std::string> held;
    for (const std::string& id : ids) {
        if (user.GetEquipment(id))
            held.push_back(id);
        else
            Foundation::Utility::LogWarning(std::string(command) + ": the equipment \"" + id +
                                            "\" is no longer held; it is left out.");
    }
    user.EquipmentDecompose(held);
}

// A null or non-object reply is read as an empty object.
CommonRewardsGain ReadRewards(const nlohmann::ordered_json* reply) {
    return CommonRewardsGain(reply && reply->is_object() ? *reply : nlohmann::ordered_json::object());
}

std::shared_ptr<YieldResult> GainRewards(UserData& user, const CommonRewardsGain& rewards) {
    rewards.GainRewards(user, ChannelType::Free);
    // Callers thus never get null.
    return rewards.YieldResult ? rewards.YieldResult : std::make_shared<YieldResult>();
}

}  // namespace EquipmentReplies
