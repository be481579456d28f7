#pragma once
// "delete_mail": removes mails from the inbox. Refused with 1800 when one listed id is not held, and then
// nothing is removed. Stashed until answered; the stash replay rebuilds it from its "mail_ids".

#include "features/mail/InboxMailListCommand.h"

class InboxDeleteCommand : public InboxMailListCommand {
public:
    static constexpr std::string_view WireName = "delete_mail";
    static constexpr int32_t MailNotHeld = 1800;

    using InboxMailListCommand::InboxMailListCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    int32_t GetResultCode() override;
    // Removes every listed mail; the change information is the id list.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
