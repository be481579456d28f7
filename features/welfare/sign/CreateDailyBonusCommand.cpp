/*
 * Builds the creation request, marks the sign-in as collectable in the player's record without
 * waiting for the server, then lets the reply's record take over. Both updates write to the
 * player's SignDictionary, keyed by sign-in id.
 */
#include "features/welfare/sign/CreateDailyBonusCommand.h"

#include "features/events/ReplyMember.h"
#include "features/welfare/sign/SignCommands.h"
#include "player/UserData.h"

CreateDailyBonusCommand::CreateDailyBonusCommand(int64_t time, std::shared_ptr<::Data> data, std::string signId)
    : AbstractUserCommand(time, std::move(data)), SignId(std::move(signId)) {}

nlohmann::ordered_json CreateDailyBonusCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["daily_bonus_id"] = SignId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void CreateDailyBonusCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!user->SignDictionary) user->SignDictionary.emplace();
    SignData& sign = (*user->SignDictionary)[SignId];
    // operator[] adds a missing entry, which has no id yet; an entry that already exists keeps its
    // id and its other fields.
    if (sign.DailyBonusId.empty()) sign.DailyBonusId = SignId;
    sign.DailyBonusStatus = SignStatus::CanCollect;
}

void CreateDailyBonusCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto sign = ReadReplyMember<SignData>(reply, "daily_bonus");
    // Copied out before sign is moved below; a reply that names no id falls back to the requested
    // one.
    const std::string id = sign.DailyBonusId.empty() ? SignId : sign.DailyBonusId;
    auto stored = StoreSignRecord(UserData().get(), id, std::move(sign));
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(stored));
}
