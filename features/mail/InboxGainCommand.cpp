/*
 * Checks the listed mails against the local inbox, then grants the reply's rewards and updates
 * those mails' state. The inbox is left unchanged until the reply is processed.
 */
#include "features/mail/InboxGainCommand.h"

#include "foundation/Utility.h"
#include "net/RewardReply.h"
#include "player/UserData.h"

InboxGainCommand::InboxGainCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> mailIds,
                                   std::string version)
    : InboxMailListCommand(time, std::move(data), std::move(mailIds)), Version(std::move(version)) {}

int32_t InboxGainCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return 0;
    // The first failing mail in list order decides the code, and within one mail expiry is tested
    // first: a mail both expired and collected gives 1805, not 1803.
    for (const std::string& id : MailIds) {
        const ProtocolMail* mail = user->MailDictionary.get(id);
        if (!mail) continue;
        if (Time > mail->EndTime) return MailExpired;
        if (mail->IsCollected) return MailCollected;
        // An empty minimum means no version limit, so the comparison is skipped.
        if (!mail->ReceiveRewardVersionMin.empty() &&
            Foundation::Utility::VersionCompare(Version, mail->ReceiveRewardVersionMin) ==
                Foundation::VersionCompareResult::LessThan)
            return ClientTooOld;
    }
    return 0;
}

void InboxGainCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    std::shared_ptr<YieldResult> result;
    if (user) {
        result = RewardReply::Gain(*user, reply, RewardReply::Order::B, true).Result;
        user->UpdateMailGainState(MailIds);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}
