#pragma once
// The client's battle mode: a battle of a stage of the loaded content, set up for the content's heroes,
// auto-fought to its end, closed, and checked by replaying its log on a fresh battle.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/model/BattleFinalState.h"

namespace app {

enum class FightMode { Random, Search };

const char* FightModeName(FightMode mode);

// The team: the first five heroes of the Hero table, in table order, each at this level (first ascension,
// skill level 1) with the first troop of its element at the troop level.
inline constexpr int32_t kTeamHeroLevel = 10;
inline constexpr int32_t kTeamTroopLevel = 2;
// The fight's own clock: it starts at 0 and each player command takes this long, so the battle time is a
// function of the log alone.
inline constexpr float kSecondsPerCommand = 2.0f;
// Player commands after which an undecided auto-fight is given up (reported as a loss).
inline constexpr int32_t kMaxCommands = 1000;

struct HeroLine {
    std::string id;
    int64_t dealt = 0;
    int64_t taken = 0;
    int64_t health = 0;
    int64_t maxHealth = 0;
};

struct BattleOutcome {
    std::string stageId;
    std::string modeId;  // the stage mode
    int32_t seed = 0;
    FightMode mode = FightMode::Search;
    int32_t waveCount = 0;
    int32_t wavesCleared = 0;
    int32_t rounds = 0;
    int32_t commands = 0;  // player commands, the closing one excluded
    std::vector<HeroLine> heroes;
    int64_t enemyHealthLost = 0;  // over every wave, each enemy's maximum health less its health
    BattleFinalState state;       // after the closing command; holds the log
    bool gaveUp = false;          // no decision within kMaxCommands, or the auto-fight found nothing to do
    double wallSeconds = 0;
};

// The first stage of the content's Stage table, or empty.
std::string FirstStage();
// The enemy waves of a stage mode for a seed, drawn from a generator of that seed: the same seed always
// meets the same enemies. An unknown stage or mode raises KeyNotFoundException.
std::string StageEnemies(const std::string& stageId, const std::string& modeId, int32_t seed);

class DamageTally;

// Fills the outcome's waves, rounds, heroes (with the tally's damage), enemy health lost and final state from
// the running battle as it stands; the stage, mode, seed, commands and wall time are the caller's.
void FillFromRunningBattle(BattleOutcome& outcome, const DamageTally& tally);

// Fights one battle on the loaded content. An unknown stage raises KeyNotFoundException.
BattleOutcome FightBattle(const std::string& stageId, int32_t seed, FightMode mode);

struct ReplayResult {
    std::string error;       // the log could not be read as a battle log (no set-up, unknown stage ...)
    bool accepted = false;   // every command of the log was accepted
    bool ended = false;      // the log closes the battle and the replay is decided there
    BattleFinalState state;  // where the replay stopped
};

// Replays a log text on a fresh battle against the given enemy waves, or when there are none, the waves
// drawn again from the set-up's stage, mode and seed.
ReplayResult ReplayLog(const std::string& logText, const std::string& enemies = "");

// The number of stars won; a final state holds them as a bit mask, one bit a star.
int32_t StarCount(const BattleFinalState& state);

// The report lines of a battle, the wall time excluded.
std::string FormatReport(const BattleOutcome& outcome);

// Empties the running battle and its statics (between battles, and on leaving).
void ResetBattle();

}  // namespace app
