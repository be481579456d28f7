/*
 * Requests the inbox with the common parameters alone and swaps the player's mails for those in
 * the reply. ReadMails does the parsing without touching player data, and ResponseProcess stores
 * its result and passes the same dictionary to the success event.
 */
#include "features/mail/GetMailCommand.h"

#include "net/records/RecordJson.h"
#include "player/UserData.h"

GetMailCommand::GetMailCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

nlohmann::ordered_json GetMailCommand::RequestData() const {
    return nlohmann::ordered_json::array({std::string(WireName), GetCommonRequestParam()});
}

void GetMailCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) { changeInfo.Reset(); }

std::shared_ptr<Dict<ProtocolMail>> GetMailCommand::ReadMails(const nlohmann::ordered_json* reply) {
    auto mails = std::make_shared<Dict<ProtocolMail>>();
    if (!reply) return mails;
    auto it = reply->find("mails");
    if (it == reply->end() || it->is_null()) return mails;
    record_json::AtPath("mails", [&] { record_json::ReadChecked(*it, *mails); });
    return mails;
}

void GetMailCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Reading comes first, so a JsonReadError leaves the old inbox in place and raises no event. A
    // null reply yields an empty dictionary, which empties the inbox.
    std::shared_ptr<Dict<ProtocolMail>> mails = ReadMails(reply);
    // Every mail held only locally goes with the old inbox.
    if (std::shared_ptr<::UserData> user = UserData()) user->MailDictionary = *mails;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(mails));
}
