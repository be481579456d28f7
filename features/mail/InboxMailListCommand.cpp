/*
 * Holds the id list shared by the mail commands built on it, writes it into their requests as
 * "mail_ids" and reads it back from such parameters.
 */
#include "features/mail/InboxMailListCommand.h"

InboxMailListCommand::InboxMailListCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> mailIds)
    : AbstractUserCommand(time, std::move(data)), MailIds(std::move(mailIds)) {}

nlohmann::ordered_json InboxMailListCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["mail_ids"] = MailIds;
    // Name is virtual, so the derived command's wire name goes out.
    return nlohmann::ordered_json::array({Name().value_or(""), std::move(parameters)});
}

std::optional<std::vector<std::string>> InboxMailListCommand::ReadMailIds(const nlohmann::ordered_json& parameters) {
    if (!parameters.is_object()) return std::nullopt;
    auto ids = parameters.find("mail_ids");
    if (ids == parameters.end() || !ids->is_array()) return std::nullopt;
    std::vector<std::string> mailIds;
    for (const auto& id : *ids) {
        // One id that is not text rejects the whole list; an empty array is valid and gives an
        // empty list, not nullopt.
        if (!id.is_string()) return std::nullopt;
        mailIds.push_back(id.get<std::string>());
    }
    return mailIds;
}
