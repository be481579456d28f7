/*
 * Builds the tower requests and applies their replies. The base class assembles the message and
 * subclasses add their own keys. On a reply, ResponseProcess first updates the player's data and
 * then raises ExecuteSuccessEvent, so listeners that read the record see the new state.
 */
#include "features/eventtower/EventTowerQueryCommands.h"

#include <vector>

#include "features/events/ReplyMember.h"
#include "net/records/CommonRankData.h"
#include "net/records/EventTowerRewardResponseData.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"

namespace {

// The player's record of the tower; null when it is not held.
EventTowerData* HeldTower(::UserData* user, const std::string& id) {
    // Looked up when the reply arrives, not when the request is sent, because the record may have
    // been replaced or dropped in between.
    if (!user || !user->EventTowerDataDict) return nullptr;
    return user->EventTowerDataDict->get(id);
}

}  // namespace

EventTowerRequestCommand::EventTowerRequestCommand(int64_t time, std::shared_ptr<::Data> data, std::string eventTowerId)
    : AbstractUserCommand(time, std::move(data)), EventTowerId(std::move(eventTowerId)) {}

// The message is an array of the wire name and the parameters, for instance ["claim_event_tower",
// {..., "base_id": id, "reward_index": 2}]. Name() is dereferenced unchecked, so a new subclass
// must return a value. The ordered JSON type keeps keys in the order they are added.
nlohmann::ordered_json EventTowerRequestCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["base_id"] = EventTowerId;
    AddRequestKeys(parameters);
    return nlohmann::ordered_json::array({*Name(), std::move(parameters)});
}

ClaimEventTowerRewardCommand::ClaimEventTowerRewardCommand(int64_t time, std::shared_ptr<::Data> data,
                                                           std::string eventTowerId, int32_t rewardIndex)
    : EventTowerRequestCommand(time, std::move(data), std::move(eventTowerId)), RewardIndex(rewardIndex) {}

void ClaimEventTowerRewardCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["reward_index"] = RewardIndex;
}

void ClaimEventTowerRewardCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Stands in for a missing or non-object reply, so the rewards are read from an empty object
    // instead of through a null pointer. Being static, it outlives the reference bound to it.
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    const CommonRewardsGain rewards(reply && reply->is_object() ? *reply : empty);
    const std::shared_ptr<::UserData> user = UserData();
    if (user) {
        // Rewards and the chest's mark are applied before the event below, whose listeners may
        // redraw from them. Without a user both are skipped, yet the event is still raised.
        rewards.GainRewards(*user, ChannelType::Free);
        if (EventTowerData* tower = HeldTower(user.get(), EventTowerId)) tower->ClaimEventTowerReward(RewardIndex);
    }
    auto response = std::make_shared<EventTowerRewardResponseData>();
    response->EventTowerId = EventTowerId;
    response->RewardProgressIndex = RewardIndex;
    response->RewardYield = rewards.YieldResult;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, response);
}

GetMyEventTowerRankInfoCommand::GetMyEventTowerRankInfoCommand(int64_t time, std::shared_ptr<::Data> data,
                                                               std::string eventTowerId)
    : EventTowerRequestCommand(time, std::move(data), std::move(eventTowerId)) {}

void GetMyEventTowerRankInfoCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    const auto score = ReadReplyMember<int32_t>(reply, "score");
    const auto rank = ReadReplyMember<int32_t>(reply, "rank_number");
    if (EventTowerData* tower = HeldTower(UserData().get(), EventTowerId)) tower->SetMyRankData(rank, score);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(EventTowerId));
}

GetAllEventTowerRankInfoCommand::GetAllEventTowerRankInfoCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                 std::string eventTowerId)
    : EventTowerRequestCommand(time, std::move(data), std::move(eventTowerId)) {}

void GetAllEventTowerRankInfoCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    const auto score = ReadReplyMember<int32_t>(reply, "my_score");
    const auto rank = ReadReplyMember<int32_t>(reply, "my_rank");
    // Created up front, so listeners get an empty list and not a null pointer when the reply has
    // none; a null "rank_list" is treated like a missing one.
    auto list = std::make_shared<std::vector<CommonRankData>>();
    if (reply && reply->contains("rank_list") && !(*reply)["rank_list"].is_null())
        *list = ReadReplyMember<std::vector<CommonRankData>>(reply, "rank_list");
    // Overwrites whatever rank the row carried. The first row gets 0, which EventTowerRankItem
    // shows as 1.
    for (size_t i = 0; i < list->size(); ++i) (*list)[i].Rank = static_cast<int32_t>(i);
    if (EventTowerData* tower = HeldTower(UserData().get(), EventTowerId)) tower->SetMyRankData(rank, score);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, list);
}
