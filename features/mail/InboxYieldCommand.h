#pragma once
// "send_yield_mail": asks the server to send the reward mails of the design table that have fallen due. The
// local change marks each id as asked for, so the next check does not ask again; the reply's "mails" join the
// inbox. Never stashed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"

class InboxYieldCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "send_yield_mail";

    InboxYieldCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> mailIds);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    // Each id not yet in SentYieldMails is added with 1.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Each received mail is added to the inbox or replaces the held one; the change information is the
    // received mails.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    // The reward-mail record ids, sent as "base_ids".
    const std::vector<std::string> MailIds;
};
