#pragma once
// The fingerprint of a battle's state at one moment: every unit's health, mana and turn, the board, the
// fight's counters and outcome, the battle generator's state and the log text. Two battles that reached the
// same fingerprint are the same battle as far as a replay can tell.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/model/BattleRandom.h"

class BattleData;

struct BattleUnitState {
    bool present = false;  // an empty slot stays empty
    int64_t health = 0;
    int64_t mana = 0;
    int32_t turn = 0;
    bool operator==(const BattleUnitState&) const = default;
};

struct BattleFinalState {
    std::vector<BattleUnitState> heroes;
    std::vector<std::vector<BattleUnitState>> enemies;  // per wave, per slot
    std::vector<std::string> board;                     // "type:colour" per cell, "-" for an empty cell
    int32_t validOperateStep = 0;
    int32_t totalRoundNum = 0;
    int32_t waveIndex = 0;
    int32_t maxCombo = 0;
    int32_t totalEliminateChessNum = 0;
    int32_t totalFightTime = 0;
    bool battleHasEnd = false;
    int32_t reviveNumber = 0;
    std::optional<bool> userWin;
    int32_t stars = 0;
    std::optional<BattleRandom> random;
    std::string log;

    bool operator==(const BattleFinalState&) const = default;

    // The fingerprint of the given battle (its fight, its board, its recorder).
    static BattleFinalState Of(const BattleData& battle);
    // The fingerprint of the running battle.
    static BattleFinalState Current();
};

// The first part where the two differ ("hero 1", "wave 2 enemy 0", "board", "log", "generator" ...), or empty
// when they are equal.
std::string FirstDifference(const BattleFinalState& a, const BattleFinalState& b);

std::ostream& operator<<(std::ostream& out, const BattleFinalState& state);
