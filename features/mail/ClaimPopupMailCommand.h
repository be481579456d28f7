#pragma once
// "claim_popup_mail": collects the rewards of one pop-up mail. No rule check; the local change marks the held mail
// collected (a mail the player does not hold is left alone). The reply grants the rewards and adds the new heroes,
// troops and equipment. Never stashed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class ClaimPopupMailCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "claim_popup_mail";

    ClaimPopupMailCommand(int64_t time, std::shared_ptr<::Data> data, std::string mailId);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Raises the success event with the reward result (a YieldResult, the new instances appended as one-count
    // items) as change information.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    // The pop-up mail's id, sent as "mail_id".
    const std::string MailIds;
};
