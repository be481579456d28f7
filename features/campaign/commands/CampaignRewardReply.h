#pragma once
// The reward step the campaign's claim replies share: "yield_result" read as an array of reward items, built
// into a YieldResult and granted to the player (channel 0, no context, time 0).

#include <memory>

#include <nlohmann/json.hpp>

class UserData;
class YieldResult;

namespace CampaignRewardReply {
// The granted result; null, with nothing granted, when the reply has no "yield_result" array. An element that
// is no reward item fails while the result is built, before anything is granted.
std::shared_ptr<YieldResult> Gain(UserData* user, const nlohmann::ordered_json* reply);
}  // namespace CampaignRewardReply
