/*
 * Turns sign-in replies into player state and success events. The refresh stores the returned
 * record, the claim also adds what was gained, and the pop-up query passes its integer on without
 * storing anything. StoreSignRecord is the write into SignDictionary that these commands share
 * with the creation command.
 */
#include "features/welfare/sign/SignCommands.h"

#include "base/Exceptions.h"
#include "features/events/ReplyMember.h"
#include "features/welfare/sign/CreateDailyBonusCommand.h"
#include "gamedata/rules/Yield.h"
#include "net/CommandCatalogue.h"
#include "net/RewardReply.h"
#include "player/UserData.h"

using Json = nlohmann::ordered_json;

std::shared_ptr<SignData> StoreSignRecord(::UserData* user, const std::string& id, SignData sign) {
    // Copied before sign is moved into the dictionary, so the caller's record is separate from the
    // player's entry and later changes to that entry do not reach it. Without a player the copy is
    // still returned.
    auto stored = std::make_shared<SignData>(sign);
    if (!user) return stored;
    if (!user->SignDictionary) user->SignDictionary.emplace();
    user->SignDictionary->insert_or_assign(id, std::move(sign));
    return stored;
}

Json DailyBonusCommand::Request(std::string_view wireName) const {
    Json parameters = GetCommonRequestParam();
    parameters["daily_bonus_id"] = SignId;
    return Json::array({std::string(wireName), std::move(parameters)});
}

void RefreshDailyBonusCommand::ResponseProcess(const Json* reply) {
    auto sign = ReadReplyMember<SignData>(reply, "daily_bonus");
    const std::string id = sign.DailyBonusId.empty() ? SignId : sign.DailyBonusId;
    auto stored = StoreSignRecord(UserData().get(), id, std::move(sign));
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(stored));
}

Json ClaimDailyBonusRewardCommand::RequestData() const {
    Json request = Request(WireName);
    // Request returns a two-element array, the wire name at 0 and the parameters at 1, so the day
    // index belongs in element 1.
    request[1]["day_index"] = DayIndex;
    return request;
}

void ClaimDailyBonusRewardCommand::ResponseProcess(const Json* reply) {
    auto sign = ReadReplyMember<SignData>(reply, "daily_bonus");
    std::shared_ptr<::UserData> user = UserData();
    if (!user) throw InvalidOperationException("The sign-in claim has no player state.");
    // The units are added and shown in the result; their items grant nothing, so the grant adds them once.
    // An instance of an unknown design refuses the reply before the record or anything else changes.
    RewardReply gained = RewardReply::Gain(*user, reply, RewardReply::Order::A, true);
    StoreSignRecord(user.get(), SignId, std::move(sign));
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(gained.Result));
}

void DailyBonusPopUpCommand::ResponseProcess(const Json* reply) {
    const auto shouldPopUp = ReadReplyMember<int32_t>(reply, "should_pop_up");
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               CommandChangeInfo(std::make_shared<int32_t>(shouldPopUp)));
}

void RegisterSignCommands() {
    // The types after each command match its constructor's parameters behind time and data: the
    // sign-in id, and for the claim also the day index.
    CommandCatalogue::AddIssued<RefreshDailyBonusCommand, std::string>(RefreshDailyBonusCommand::WireName, false);
    CommandCatalogue::AddIssued<ClaimDailyBonusRewardCommand, std::string, int32_t>(
        ClaimDailyBonusRewardCommand::WireName, false);
    CommandCatalogue::AddIssued<DailyBonusPopUpCommand, std::string>(DailyBonusPopUpCommand::WireName, false);
}
