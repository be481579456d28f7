#pragma once
// The state a replay of a whole battle must reproduce, captured from the running battle, and the replay of a log
// text on a fresh battle, for tests that play a battle to its end.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/units/BattleUnit.h"
#include "net/records/StageEnemyInfo.h"

namespace battletest {

// Every colour beats the next one in the cycle and yields to the one before, so pawn attacks of any colour
// look their restraint up.
inline void SetColourCycle(BattleSetting& settings) {
    const std::vector<ElementEnum> cycle{ElementEnum::Red, ElementEnum::Green, ElementEnum::Yellow, ElementEnum::Blue,
                                         ElementEnum::Purple};
    for (size_t i = 0; i < cycle.size(); ++i) {
        settings.ColorCounter.insert_or_assign(
            cycle[i], std::make_shared<StrongWeakPair>(cycle[(i + 1) % cycle.size()],
                                                       cycle[(i + cycle.size() - 1) % cycle.size()]));
    }
}

// The fixture's stage mode with enemies of a hundredth of their health, so that a team of level 10 clears every
// wave of level-1 monsters.
inline Json WeakEnemiesModeRow() {
    Json mode = StageModeRow(kMode, {{0, 0}, {1, 1}, {3, 0}});
    for (const char* key : {"monster_extra_hp", "elite_monster_extra_hp", "boss_extra_hp"}) mode[key] = 100;
    return mode;
}

// Health, mana and turn of one unit slot; an empty slot stays empty.
struct WholeUnitState {
    bool present = false;
    int64_t health = 0;
    int64_t mana = 0;
    int32_t turn = 0;
    bool operator==(const WholeUnitState&) const = default;
};

struct WholeBattleState {
    std::vector<WholeUnitState> heroes;
    std::vector<std::vector<WholeUnitState>> enemies;
    std::vector<std::string> board;
    std::vector<int32_t> counters;  // steps, rounds, wave, max combo, eliminated pawns, has end, revives
    std::optional<bool> userWin;
    int32_t stars = 0;
    std::optional<BattleRandom> random;
    std::string log;
    bool operator==(const WholeBattleState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const WholeBattleState& state) {
    out << "win=" << (state.userWin ? (*state.userWin ? "yes" : "no") : "open") << " stars=" << state.stars
        << " log=" << state.log << " units:";
    const auto unit = [&out](const WholeUnitState& u) {
        if (u.present) out << " " << u.health << "/" << u.mana << "/" << u.turn;
        else out << " -";
    };
    for (const auto& u : state.heroes) unit(u);
    for (const auto& wave : state.enemies) {
        out << " |";
        for (const auto& u : wave) unit(u);
    }
    out << " counters:";
    for (int32_t c : state.counters) out << " " << c;
    return out;
}

inline WholeUnitState UnitStateOf(const std::shared_ptr<BattleUnit>& unit) {
    if (!unit) return {};
    return {true, unit->Health(), unit->Mana(), unit->Turn()};
}

// The running battle's units, board (one "type:colour" text per cell), counters, outcome, generator and log.
inline WholeBattleState CaptureWholeBattle() {
    const BattleData& battle = AbstractBattleCommand::BattleData();
    const FightData& fight = battle.FightData;
    WholeBattleState state;
    for (const auto& hero : fight.Heroes) state.heroes.push_back(UnitStateOf(hero));
    for (const auto& wave : fight.Enemies) {
        auto& slots = state.enemies.emplace_back();
        for (const auto& enemy : wave) slots.push_back(UnitStateOf(enemy));
    }
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
        const auto& pawn = battle.PawnsData.GetBattleElement(i);
        state.board.push_back(pawn ? std::to_string(static_cast<int32_t>(pawn->GdsEnumPawnType)) + ":" +
                                         std::to_string(static_cast<int32_t>(pawn->ElementEnum))
                                   : "-");
    }
    state.counters = {fight.ValidOperateStep, fight.TotalRoundNum,          fight.WaveIndex,
                      fight.MaxCombo,         fight.TotalEliminateChessNum, fight.BattleHasEnd ? 1 : 0,
                      battle.ReviveNumber};
    state.userWin = fight.GetUserWin();
    state.stars = fight.GetStars();
    state.random = battle.Random;
    state.log = battle.CommandsRecorder ? battle.CommandsRecorder->ToString() : "";
    return state;
}

// Runs every command of a log text through the driver on the running battle, which the caller has prepared
// (a fresh battle whose fight knows the enemy waves the log does not carry); every command must be accepted.
inline WholeBattleState ReplayLogText(const std::string& log) {
    CommandsRecorder recorder(BattleState::GetCommandFromStringFunc);
    recorder.FromString(log);
    for (int i = 0; i < recorder.CommandCount(); ++i) {
        auto command = recorder.GetCommand(i);
        EXPECT_EQ(BattleState::UpdateState(command.get()), BattleEventResponseEnum::Success)
            << "command " << i << " of the log: " << recorder.CommandStrings()[static_cast<size_t>(i)];
    }
    return CaptureWholeBattle();
}

}  // namespace battletest
