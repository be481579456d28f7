#pragma once
// "create_daily_bonus" {"daily_bonus_id"}: asks the server to open a running daily sign-in for the player. Not
// stashed; its rule check always passes. The local change marks the sign-in CanCollect at once (adding its entry
// when missing), so the HUD does not ask again; the reply's "daily_bonus" replaces or adds the entry under its
// own id; the success event carries the stored record.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class CreateDailyBonusCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "create_daily_bonus";

    CreateDailyBonusCommand(int64_t time, std::shared_ptr<::Data> data, std::string signId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string SignId;
};
