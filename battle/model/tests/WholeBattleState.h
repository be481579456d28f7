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
#include "testsupport/BattleFixture.h"
#include "battle/model/units/BattleUnit.h"
#include "net/records/StageEnemyInfo.h"

namespace battletest {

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
    state.board = testsupport::BattleFixture::BoardCells();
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
