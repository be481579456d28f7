#pragma once
// "revive": pays the gems of a revive during a battle. The price rises with the battle's revive number (the
// gem confirmation sets ReviveCount just before it executes the command); past the end of the price list the
// last price holds. Stashed until answered.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class PveReviveConsumeGemCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "revive";
    // Fewer gems (free and paid together) than the price.
    static constexpr int32_t NotEnoughGemsCode = 103;

    PveReviveConsumeGemCommand(int64_t time, std::shared_ptr<::Data> data);

    // The running battle's revive number; the soft reload sets it to 0.
    static int32_t ReviveCount;
    static void ResetStaticFields();

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    // The price leaves the player's gems, paid ones first; no change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    int32_t Price() const { return _reviveConsumeGemNumber; }

private:
    int32_t _reviveConsumeGemNumber = 0;
};
