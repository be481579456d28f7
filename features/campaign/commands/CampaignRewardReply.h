#pragma once
// The reward step the campaign's claim replies share: "yield_result" read whole as an array of reward items,
// checked against the item table, then granted to the player (channel 0, no context, time 0).

#include <memory>

#include <nlohmann/json.hpp>

class UserData;
class YieldResult;

namespace CampaignRewardReply {
// The reply's reward, read and checked before anything is granted. A reply without a "yield_result" array, an
// element that is no reward item and an item id the item table lacks are each a FormatException, so the claim
// fails as an unreadable reply and changes nothing.
std::shared_ptr<YieldResult> Read(const nlohmann::ordered_json* reply);
// Grants a reward that Read returned.
void Gain(UserData* user, const YieldResult& result);
}  // namespace CampaignRewardReply
