/*
 * Asks the server for one pop-up mail and builds the stored record entirely from the reply. The id
 * stored is the one the reply names, not the MailIds that was sent.
 */
#include "features/mail/CreatePopupMailCommand.h"

#include "net/records/RecordJson.h"
#include "player/UserData.h"

CreatePopupMailCommand::CreatePopupMailCommand(int64_t time, std::shared_ptr<::Data> data, std::string mailId)
    : AbstractUserCommand(time, std::move(data)), MailIds(std::move(mailId)) {}

nlohmann::ordered_json CreatePopupMailCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["mail_id"] = MailIds;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void CreatePopupMailCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // The default iterator only fills in for a null reply; the test below checks reply first, so
    // it is never compared.
    auto id = reply ? reply->find("mail_id") : nlohmann::ordered_json::const_iterator();
    if (!reply || id == reply->end() || !id->is_string())
        throw record_json::JsonReadError("mail_id", "the reply names no created mail");
    PopupMailData mail;
    mail.PopupMailDataId = id->get<std::string>();
    if (auto params = reply->find("params"); params != reply->end())
        record_json::AtPath("params", [&] { record_json::ReadChecked(*params, mail.ParamsPopupMail); });
    // Absent or null params leave the optional empty; filling it here gives the stored mail an
    // empty set of parameters instead.
    if (!mail.ParamsPopupMail) mail.ParamsPopupMail.emplace();
    if (std::shared_ptr<::UserData> user = UserData()) {
        if (!user->PopupMailIds) user->PopupMailIds.emplace();
        user->PopupMailIds->insert_or_assign(mail.PopupMailDataId, std::move(mail));
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}
