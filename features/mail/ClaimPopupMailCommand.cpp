/*
 * Sends one pop-up mail's id to the server, sets the collected flag on the held mail, and turns
 * the reply into granted rewards. The local update and the reply handling each look the player up
 * again, so either copes with the player being absent.
 */
#include "features/mail/ClaimPopupMailCommand.h"

#include "net/RewardReply.h"
#include "player/UserData.h"

ClaimPopupMailCommand::ClaimPopupMailCommand(int64_t time, std::shared_ptr<::Data> data, std::string mailId)
    : AbstractUserCommand(time, std::move(data)), MailIds(std::move(mailId)) {}

nlohmann::ordered_json ClaimPopupMailCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["mail_id"] = MailIds;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void ClaimPopupMailCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->PopupMailIds) return;
    if (PopupMailData* mail = user->PopupMailIds->get(MailIds)) mail->IsCollected = true;
}

void ClaimPopupMailCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<YieldResult> result;
    if (std::shared_ptr<::UserData> user = UserData())
        result = RewardReply::Gain(*user, reply, RewardReply::Order::B, true).Result;
    // The event fires even without a player; result is then still null, so listeners must allow
    // for that.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}
