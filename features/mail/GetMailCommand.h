#pragma once
// "get_mail": asks the server for the whole inbox; the reply's "mails" replace the player's inbox. Never
// stashed: the next login loads the inbox anyway.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"
#include "player/records/MailRecords.h"

class GetMailCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "get_mail";

    GetMailCommand(int64_t time, std::shared_ptr<::Data> data);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Raises the success event with the received mails (a Dict<ProtocolMail>) as change information.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    // The reply's "mails" (mail id -> mail); empty when absent. A mail that does not read is a
    // record_json::JsonReadError.
    static std::shared_ptr<Dict<ProtocolMail>> ReadMails(const nlohmann::ordered_json* reply);
};
