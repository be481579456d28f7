#include "features/mail/InboxMailListCommand.h"

InboxMailListCommand::InboxMailListCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> mailIds)
    : AbstractUserCommand(time, std::move(data)), MailIds(std::move(mailIds)) {}

nlohmann::ordered_json InboxMailListCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["mail_ids"] = MailIds;
    return nlohmann::ordered_json::array({Name().value_or(""), std::move(parameters)});
}
