#pragma once
// The base of the inbox commands that act on a list of the player's mails: the list, sent as "mail_ids", and
// a stashed request is rebuilt from it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/AbstractUserCommand.h"

class InboxMailListCommand : public AbstractUserCommand {
public:
    InboxMailListCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> mailIds);

    nlohmann::ordered_json RequestData() const override;

    const std::vector<std::string> MailIds;
};
