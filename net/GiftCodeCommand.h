#pragma once
// "claim_gift_code": claims the rewards of a gift code, sent as "gift_code". Not stashed (a lost reply is not
// replayed); no rule check and no local change. The reply carries the rewards ("yield_result", "heroes",
// "troops"; no equipment), granted first and then the new units added; the success event carries the result.

#include <string>

#include "net/AbstractUserCommand.h"

class GiftCodeCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "claim_gift_code";

    GiftCodeCommand(int64_t time, std::shared_ptr<::Data> data, std::string giftCode);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string& GiftCode() const { return _giftCode; }

private:
    std::string _giftCode;
};
