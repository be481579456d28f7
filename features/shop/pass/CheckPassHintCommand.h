#pragma once
// "check_pass_hint": asks the server to show a pass's renew reminder (inside the last ExpireReminderCd seconds
// of its period) or its expired reminder, sent as {"is_renew", "is_expired", "pass_id"}. The pass record and
// the reminder window are taken when the command is built; the rule check refuses with 1700 once the reminder
// is no longer due. The expired reminder's local change takes the extra build slot away when the pass's
// bonus holds it; the reply marks the reminder answered and lets the tick send the next one.

#include <memory>
#include <string>

#include "net/AbstractUserCommand.h"

class PassData;

class CheckPassHintCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "check_pass_hint";
    // The reminder is no longer due.
    static constexpr int32_t NotDue = 1700;

    CheckPassHintCommand(int64_t time, std::shared_ptr<::Data> data, bool isRenew, std::string passId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Raises the success event with the pair (pass id, is renew).
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const bool IsRenew;
    const std::string PassId;

private:
    std::shared_ptr<PassData> _pass;
    int32_t _expireReminderCd = 0;
};
