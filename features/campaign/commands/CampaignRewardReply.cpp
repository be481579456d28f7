#include "features/campaign/commands/CampaignRewardReply.h"

#include "gamedata/rules/RulePlayer.h"
#include "gamedata/rules/Yield.h"
#include "player/UserData.h"

std::shared_ptr<YieldResult> CampaignRewardReply::Gain(UserData* user, const nlohmann::ordered_json* reply) {
    if (!reply || !reply->is_object()) return nullptr;
    auto it = reply->find("yield_result");
    if (it == reply->end() || !it->is_array()) return nullptr;
    auto result = std::make_shared<YieldResult>(it->dump());
    if (user) result->Gain(user, ChannelType::Android, nullptr, 0);
    return result;
}
