#pragma once
// The base of the inbox commands that act on a list of the player's mails: the list, sent as "mail_ids", and
// the rebuild of a stashed request from it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/AbstractUserCommand.h"

class InboxMailListCommand : public AbstractUserCommand {
public:
    InboxMailListCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> mailIds);

    nlohmann::ordered_json RequestData() const override;

    // The "mail_ids" of a request's parameters; none unless it is an array of texts.
    static std::optional<std::vector<std::string>> ReadMailIds(const nlohmann::ordered_json& parameters);

    const std::vector<std::string> MailIds;
};
