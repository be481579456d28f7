#pragma once
// "refresh_challenge_battle": asks, once the challenge battle's view end has come, for the next challenge
// battle. Refused with ChallengeBattle::NoneHeld (1750) without a challenge battle; its local change marks the
// held record as asked, so the request goes out once per record. The reply's "challenge_battle" replaces the
// record (none when null), the stage statuses are derived again and "challenge_battle_level" sets the level.
// Not stashed.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

class RefreshChallengeBattleCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "refresh_challenge_battle";

    RefreshChallengeBattleCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Raises the success event without change information.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};
