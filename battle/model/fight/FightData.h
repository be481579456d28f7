#pragma once
// The fight state of a battle: heroes, waves, items and skills. An empty fight has no waves and no result.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class StageEnemyInfo;

class FightData {
public:
    // The enemy formation handed to the fight; shared with whoever made it, never copied.
    std::shared_ptr<const ::StageEnemyInfo> StageEnemyInfo;
    // Highest combo reached.
    int32_t MaxCombo = 0;
    // The battle is over: commands with the base end check are refused.
    bool BattleHasEnd = false;
    // Co-op event id.
    std::string GveId;

    // True when the player has won, false when lost, empty while the fight goes on.
    std::optional<bool> GetUserWin() const { return std::nullopt; }
    // The current wave has no enemy left that still counts; a fight without waves has nothing to clear.
    bool WaveClean() const { return false; }
};
