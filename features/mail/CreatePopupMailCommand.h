#pragma once
// "create_popup_mail": asks the server to create one pop-up mail for the player. No rule check and no local
// change; the reply stores the created mail, not collected, with its content parameters, replacing a held mail
// of the same id. Never stashed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class CreatePopupMailCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "create_popup_mail";

    CreatePopupMailCommand(int64_t time, std::shared_ptr<::Data> data, std::string mailId);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // "mail_id" (a text; without it the reply is a bad one and stores nothing) and "params" (texts by key;
    // absent or null: none). The success event carries no data.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    // The pop-up mail's id, sent as "mail_id".
    const std::string MailIds;
};
