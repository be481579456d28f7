#pragma once
// "ad_state_reset_command": the local refill of the ad tower's and the world energy's view counters once their
// reset time is reached. Automatic, never sent. Each slot with a player record and a settings row gets its
// views per cycle back and its reset time moved on by one cycle (a day, a week or 30 days) from the old value,
// so a player away for several cycles gets one refill per cycle passed. The change information is the player
// data.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class AdsStateResetCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "ad_state_reset_command";

    AdsStateResetCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
