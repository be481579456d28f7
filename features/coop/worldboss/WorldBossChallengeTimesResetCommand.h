#pragma once
// "world_boss_challenge_times_reset": the automatic grant of free world-boss challenges inside the fight window.
// IsProcessing keeps the producer from queueing a second grant within the same second. Never sent.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

class WorldBossChallengeTimesResetCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "world_boss_challenge_times_reset";
    static bool IsProcessing;

    WorldBossChallengeTimesResetCommand(int64_t time, std::shared_ptr<::Data> data, int32_t value);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // WorldBossEnergy grows by the value; the change information is the new count.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    static void ResetStaticFields() { IsProcessing = false; }

    // Challenges to add.
    const int32_t Value;
};
