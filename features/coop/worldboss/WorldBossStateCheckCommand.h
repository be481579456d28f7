#pragma once
// "world_boss_state_check": the automatic check at a world-boss window's edges. At the current window's view
// end the next window (the first, by view start, that starts later) becomes current. The change information
// is true whenever the check ran at the current window's view end, whether or not a later window existed. IsProcessing
// keeps the producer from queueing a second check within the same second. Never sent.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

class WorldBossStateCheckCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "world_boss_state_check";
    static bool IsProcessing;

    WorldBossStateCheckCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // The change information is a bool: true when the command ran at the current window's view end.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    static void ResetStaticFields() { IsProcessing = false; }
};
