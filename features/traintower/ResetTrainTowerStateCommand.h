#pragma once
// "reset_train_twoer_ticket": the trial tower's daily reset, due once the clock has reached the reset time.
// It refills the tickets to the maximum (a player holding more keeps only the maximum), clears the day's quick
// collections and ticket purchases and moves the reset time one day on (whole days past the command's time
// after a longer pause). IsProcessing keeps the producer from queueing a second reset until the clock is before
// the reset time again. Never sent.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

class ResetTrainTowerStateCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "reset_train_twoer_ticket";
    static constexpr int64_t ResetInterval = 86400;  // one day
    static bool IsProcessing;

    ResetTrainTowerStateCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // The change information is the new ticket count.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    static void ResetStaticFields() { IsProcessing = false; }
};
