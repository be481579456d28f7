/*
 * Turns a battle into plain values that can be kept, compared and printed after the battle has
 * moved on. Of walks the fight's units, the board, the counters, the generator and the log, and
 * Current does the same for the battle the commands work on. FirstDifference then names where two
 * such records part, while the stream output gives a shorter text for reading.
 */
#include "battle/model/BattleFinalState.h"

#include <memory>

#include "battle/model/BattleData.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/units/BattleUnit.h"

namespace {

// An empty slot gives present=false with zeros, so it stays distinct from a unit whose health,
// mana and turn are all 0: the first prints as "-", the second as "0/0/0".
BattleUnitState StateOf(const std::shared_ptr<BattleUnit>& unit) {
    if (!unit) return {};
    return {true, unit->Health(), unit->Mana(), unit->Turn()};
}

std::string UnitText(const BattleUnitState& unit) {
    if (!unit.present) return "-";
    return std::to_string(unit.health) + "/" + std::to_string(unit.mana) + "/" + std::to_string(unit.turn);
}

std::string WinText(const std::optional<bool>& win) { return win ? (*win ? "yes" : "no") : "open"; }

template <typename T>
std::string SlotDifference(const std::vector<T>& a, const std::vector<T>& b, const std::string& what) {
    // Sizes are compared first because the loop indexes b by a's length.
    if (a.size() != b.size()) return what + " count";
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return what + " " + std::to_string(i);
    return {};
}

}  // namespace

BattleFinalState BattleFinalState::Of(const BattleData& battle) {
    BattleFinalState state;
    const FightData& fight = battle.FightData;
    for (const auto& hero : fight.Heroes) state.heroes.push_back(StateOf(hero));
    for (const auto& wave : fight.Enemies) {
        // A wave without units still gets its entry, so indices here match the fight's wave
        // numbers.
        auto& slots = state.enemies.emplace_back();
        for (const auto& enemy : wave) slots.push_back(StateOf(enemy));
    }
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
        const auto& pawn = battle.PawnsData.GetBattleElement(i);
        state.board.push_back(pawn ? std::to_string(static_cast<int32_t>(pawn->GdsEnumPawnType)) + ":" +
                                         std::to_string(static_cast<int32_t>(pawn->ElementEnum))
                                   : "-");
    }
    state.validOperateStep = fight.ValidOperateStep;
    state.totalRoundNum = fight.TotalRoundNum;
    state.waveIndex = fight.WaveIndex;
    state.maxCombo = fight.MaxCombo;
    state.totalEliminateChessNum = fight.TotalEliminateChessNum;
    state.totalFightTime = fight.TotalFightTime;
    state.battleHasEnd = fight.BattleHasEnd;
    state.reviveNumber = battle.ReviveNumber;
    state.userWin = fight.GetUserWin();
    state.stars = fight.GetStars();
    state.random = battle.Random;
    // The log is read through the member because EnsureCommandsRecorder would create a missing
    // recorder, which a const battle does not allow.
    state.log = battle.CommandsRecorder ? battle.CommandsRecorder->ToString() : "";
    return state;
}

BattleFinalState BattleFinalState::Current() { return Of(AbstractBattleCommand::BattleData()); }

// The order of the checks decides the answer: with both a hero and the log differing, the hero is
// named. The empty result means equality only while each member of the state has a check here; the
// defaulted operator== picks up a new member by itself, this function does not.
std::string FirstDifference(const BattleFinalState& a, const BattleFinalState& b) {
    if (a.userWin != b.userWin) return "outcome";
    if (a.stars != b.stars) return "stars";
    if (auto d = SlotDifference(a.heroes, b.heroes, "hero"); !d.empty()) return d;
    if (a.enemies.size() != b.enemies.size()) return "wave count";
    for (size_t w = 0; w < a.enemies.size(); ++w)
        if (auto d = SlotDifference(a.enemies[w], b.enemies[w], "wave " + std::to_string(w) + " enemy"); !d.empty())
            return d;
    if (a.board != b.board) return "board";
    const std::pair<const char*, bool> counters[] = {
        {"steps", a.validOperateStep != b.validOperateStep},
        {"rounds", a.totalRoundNum != b.totalRoundNum},
        {"wave", a.waveIndex != b.waveIndex},
        {"max combo", a.maxCombo != b.maxCombo},
        {"eliminated pawns", a.totalEliminateChessNum != b.totalEliminateChessNum},
        {"battle time", a.totalFightTime != b.totalFightTime},
        {"battle end", a.battleHasEnd != b.battleHasEnd},
        {"revives", a.reviveNumber != b.reviveNumber},
    };
    for (const auto& [name, differs] : counters)
        if (differs) return name;
    if (a.random != b.random) return "generator";
    if (a.log != b.log) return "log";
    return {};
}

// Board, max combo, eliminated pawns, battle time, battle end, revives and generator are left out,
// so unequal states can print alike. Units read health/mana/turn, with "|" before each wave:
// "120/30/1 - | 80/0/2".
std::ostream& operator<<(std::ostream& out, const BattleFinalState& state) {
    out << "win=" << WinText(state.userWin) << " stars=" << state.stars << " steps=" << state.validOperateStep
        << " rounds=" << state.totalRoundNum << " wave=" << state.waveIndex << " units:";
    for (const auto& unit : state.heroes) out << " " << UnitText(unit);
    for (const auto& wave : state.enemies) {
        out << " |";
        for (const auto& unit : wave) out << " " << UnitText(unit);
    }
    return out << " log=" << state.log;
}
