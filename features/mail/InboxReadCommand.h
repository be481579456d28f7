#pragma once
// "read_mail": marks mails read. Refused with 1801 as soon as one listed mail that the inbox holds is already
// read (ids not held are skipped), and then nothing is marked. Stashed until answered; the stash replay
// rebuilds it from its "mail_ids".

#include "features/mail/InboxMailListCommand.h"

class InboxReadCommand : public InboxMailListCommand {
public:
    static constexpr std::string_view WireName = "read_mail";
    static constexpr int32_t MailAlreadyRead = 1801;

    using InboxMailListCommand::InboxMailListCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    int32_t GetResultCode() override;
    // Marks every listed held mail read; the change information is the id list.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
