/*
 * Sends a list of ids as one request and keeps the player state in step. The local update notes
 * the ids in SentYieldMails; the reply later puts its mails into MailDictionary and announces
 * them, leaving SentYieldMails alone.
 */
#include "features/mail/InboxYieldCommand.h"

#include "features/mail/GetMailCommand.h"
#include "player/UserData.h"

InboxYieldCommand::InboxYieldCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> mailIds)
    : AbstractUserCommand(time, std::move(data)), MailIds(std::move(mailIds)) {}

nlohmann::ordered_json InboxYieldCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["base_ids"] = MailIds;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void InboxYieldCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // The map is optional, so it has to exist before the loop dereferences it.
    if (!user->SentYieldMails) user->SentYieldMails.emplace();
    for (const std::string& id : MailIds)
        if (!user->SentYieldMails->contains(id)) user->SentYieldMails->insert_or_assign(id, 1);
}

void InboxYieldCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<Dict<ProtocolMail>> mails = GetMailCommand::ReadMails(reply);
    if (std::shared_ptr<::UserData> user = UserData())
        for (const auto& [id, mail] : *mails) user->MailDictionary.insert_or_assign(id, mail);
    // Raised after the inbox is filled, so listeners find the new mails there.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(mails));
}
