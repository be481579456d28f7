/*
 * Builds the requests that show an online treasure and claim one of its rewards, and applies the
 * replies to the player's state. Showing stores the treasure under its id; claiming looks it up by
 * id and marks the reward there, so the mark needs an entry already in the dictionary, while the
 * grant does not. Both commands skip the state changes when there is no user but still raise the
 * success event.
 */
#include "features/onlinetreasure/OnlineTreasureCommands.h"

#include "base/Exceptions.h"
#include "features/events/ReplyMember.h"
#include "gamedata/records/events/GdsOnlineTreasure.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

using Json = nlohmann::ordered_json;

ShowOnlineTreasureCommand::ShowOnlineTreasureCommand(int64_t time, std::shared_ptr<::Data> data, std::string id)
    : AbstractUserCommand(time, std::move(data)), Id(std::move(id)) {}

Json ShowOnlineTreasureCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["id"] = Id;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void ShowOnlineTreasureCommand::ResponseProcess(const Json* reply) {
    auto treasure = std::make_shared<OnlineTreasureData>(ReadReplyMember<OnlineTreasureData>(reply, "online_treasure"));
    if (std::shared_ptr<::UserData> user = UserData()) {
        if (!user->OnlineTreasuresDic) user->OnlineTreasuresDic.emplace();
        // The key is the id from the reply, not the command's own Id, and a second reply for the
        // same treasure replaces the first.
        user->OnlineTreasuresDic->insert_or_assign(treasure->Id, *treasure);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(treasure));
}

ClaimOnlineRewardCommand::ClaimOnlineRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string id,
                                                   int32_t index)
    : AbstractUserCommand(time, std::move(data)), Id(std::move(id)), Index(index) {}

Json ClaimOnlineRewardCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["id"] = Id;
    parameters["index"] = Index;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void ClaimOnlineRewardCommand::ResponseProcess(const Json* reply) {
    // The reply is read before any state is touched, so one that fails to parse leaves the player
    // unchanged.
    const auto serverTime = ReadReplyMember<int64_t>(reply, "server_time");
    // Starts from an empty object so that the variable outlives the try block, which then assigns
    // the parsed reply.
    CommonRewardsGain rewards(Json::object());
    try {
        rewards = CommonRewardsGain(*reply);
    } catch (const record_json::JsonReadError& e) {
        throw FormatException(e.what());
    }
    // This reply carries no equipment.
    rewards.Equipments.reset();
    CommonRewardsGain::RequireKnownDesigns(rewards.Heroes, rewards.Troops, rewards.Equipments,
                                           rewards.YieldResult.get());
    std::shared_ptr<YieldResult> result = rewards.GetFullYield();

    if (std::shared_ptr<::UserData> user = UserData()) {
        if (OnlineTreasureData* treasure = user->OnlineTreasuresDic ? user->OnlineTreasuresDic->get(Id) : nullptr) {
            if (!treasure->RewardDictionary) treasure->RewardDictionary.emplace();
            // Claimed rewards are keyed by the index as text: index 2 sets "2" to true.
            treasure->RewardDictionary->insert_or_assign(std::to_string(Index), true);
            const GdsOnlineTreasure* design = OptionalRecord(GdsManager::IdOnlineTreasureDictionary, Id);
            // Duration and claim time restart from this claim unless the design accumulates; a
            // treasure with no design row is treated as not accumulating.
            if (!design || !design->IsAccumulated) {
                treasure->Duration = 0;
                treasure->ClaimTime = serverTime;
            }
        }
        // The items are granted as they came; the heroes and troops arrive as records.
        Yield items;
        if (rewards.YieldResult) items.Items = rewards.YieldResult->Items;
        items.Gain(user.get(), ChannelType::Free, nullptr, 0);
        // The yield is passed as null because its items were granted just above; passing it again
        // would grant them twice.
        CommonRewardsGain(nullptr, rewards.Heroes, rewards.Troops, std::nullopt).GainRewards(*user, ChannelType::Free);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}
