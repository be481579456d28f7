// Whole battles played from the shared set-up fixture with scripted swaps, then replayed from their own log
// on a fresh battle: the replay must reach the same outcome and the same final state.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/units/BattleUnit.h"

namespace {

using namespace battletest;

// Health, mana and turn of one unit slot; an empty slot stays empty.
struct UnitState {
    bool present = false;
    int64_t health = 0;
    int64_t mana = 0;
    int32_t turn = 0;
    bool operator==(const UnitState&) const = default;
};

// Everything a replay must reproduce.
struct FinalState {
    std::vector<UnitState> heroes;
    std::vector<std::vector<UnitState>> enemies;
    std::vector<std::string> board;
    std::vector<int32_t> counters;  // steps, rounds, wave, max combo, eliminated pawns, has end
    std::optional<bool> userWin;
    int32_t stars = 0;
    std::optional<BattleRandom> random;
    std::string log;
    bool operator==(const FinalState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FinalState& state) {
    out << "win=" << (state.userWin ? (*state.userWin ? "yes" : "no") : "open") << " stars=" << state.stars
        << " log=" << state.log << " units:";
    auto unit = [&out](const UnitState& u) {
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

UnitState StateOf(const std::shared_ptr<BattleUnit>& unit) {
    if (!unit) return {};
    return {true, unit->Health(), unit->Mana(), unit->Turn()};
}

// The first neighbouring pair, in cell order (right neighbour before the one below), whose swap makes a line.
std::optional<std::pair<int32_t, int32_t>> FirstLineSwap() {
    PawnsData& board = AbstractBattleCommand::PawnsData();
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
        const Coordinate c = PawnsData::GetCoordinateFromIndex(i);
        std::vector<int32_t> others;
        if (c.X + 1 < PawnsData::Width) others.push_back(i + 1);
        if (c.Y + 1 < PawnsData::Height) others.push_back(i + PawnsData::Width);
        for (int32_t j : others) {
            board.Exchange(i, j);
            const bool line = board.CanBeEliminated();
            board.Exchange(i, j);
            if (line) return std::make_pair(i, j);
        }
    }
    return std::nullopt;
}

class PlayableBattle : public BattleSetupFixture {
protected:
    static constexpr int32_t kSwapCap = 200;

    PlayableBattle() {
        // Every colour beats the next one in the cycle and yields to the one before; pawn attacks of any colour
        // look their restraint up.
        const std::vector<ElementEnum> cycle{ElementEnum::Red, ElementEnum::Green, ElementEnum::Yellow,
                                             ElementEnum::Blue, ElementEnum::Purple};
        for (size_t i = 0; i < cycle.size(); ++i) {
            Settings.ColorCounter.insert_or_assign(
                cycle[i], std::make_shared<StrongWeakPair>(cycle[(i + 1) % cycle.size()],
                                                           cycle[(i + cycle.size() - 1) % cycle.size()]));
        }
        // Enemies of a hundredth of their health, so the scripted swaps clear every wave.
        Json mode = StageModeRow(kMode, {{0, 0}, {1, 1}, {3, 0}});
        for (const char* key : {"monster_extra_hp", "elite_monster_extra_hp", "boss_extra_hp"}) mode[key] = 100;
        Add("StageModesData", mode);
    }

    static FinalState Capture() {
        FinalState state;
        for (const auto& hero : Fight().Heroes) state.heroes.push_back(StateOf(hero));
        for (const auto& wave : Fight().Enemies) {
            auto& slots = state.enemies.emplace_back();
            for (const auto& enemy : wave) slots.push_back(StateOf(enemy));
        }
        state.board = BoardCells();
        const FightData& fight = Fight();
        state.counters = {fight.ValidOperateStep,       fight.TotalRoundNum, fight.WaveIndex, fight.MaxCombo,
                          fight.TotalEliminateChessNum, fight.BattleHasEnd ? 1 : 0};
        state.userWin = fight.GetUserWin();
        state.stars = fight.GetStars();
        state.random = Battle().Random;
        state.log = Battle().CommandsRecorder ? Battle().CommandsRecorder->ToString() : "";
        return state;
    }

    // Installs the set-up and swaps by the fixed rule until the fight is decided or the cap is reached;
    // returns the swaps made.
    std::vector<std::pair<int32_t, int32_t>> Play(int32_t seed, const std::shared_ptr<StageEnemyInfo>& waves) {
        Install(Param(seed, waves));
        std::vector<std::pair<int32_t, int32_t>> swaps;
        while (!Fight().GetUserWin().has_value() && static_cast<int32_t>(swaps.size()) < kSwapCap) {
            const auto swap = FirstLineSwap();
            if (!swap) {
                ADD_FAILURE() << "a stable board offers no swap";
                break;
            }
            PawnsExchangeCommand command(swap->first, swap->second);
            EXPECT_EQ(BattleState::UpdateState(&command), BattleEventResponseEnum::Success);
            swaps.push_back(*swap);
        }
        return swaps;
    }

    // Replays the log text on a fresh battle prepared with the enemy waves, which the log does not carry.
    FinalState Replay(const std::string& log, const std::shared_ptr<StageEnemyInfo>& waves) {
        Reset();
        PawnBoardRecords::SetBoardStrategyLookup([this] { return setting.BattleSetting->BoardStrategy.get(); });
        Fight().StageEnemyInfo = waves;
        CommandsRecorder recorder(BattleState::GetCommandFromStringFunc);
        recorder.FromString(log);
        for (int i = 0; i < recorder.CommandCount(); ++i) {
            auto command = recorder.GetCommand(i);
            EXPECT_EQ(BattleState::UpdateState(command.get()), BattleEventResponseEnum::Success)
                << "command " << i << " of the log";
        }
        return Capture();
    }

    // Plays, checks the log's shape, replays and compares; returns the live final state.
    FinalState PlayAndReplay(int32_t seed, const std::shared_ptr<StageEnemyInfo>& waves) {
        const auto swaps = Play(seed, waves);
        const FinalState live = Capture();
        std::string expected = GateInitCommand(Param(seed, waves)).ToString();
        for (const auto& [a, b] : swaps) expected += "#E@" + std::to_string(a) + "@" + std::to_string(b);
        EXPECT_EQ(live.log, expected);
        EXPECT_EQ(live.counters[0], static_cast<int32_t>(swaps.size()));
        EXPECT_EQ(Replay(live.log, waves), live);
        return live;
    }
};

struct Case {
    int32_t seed;
    int32_t waveCount;
};

class PlayableBattleCases : public PlayableBattle, public ::testing::WithParamInterface<Case> {
protected:
    std::shared_ptr<StageEnemyInfo> WavesOf(int32_t count) const { return count == 1 ? OneWave() : ThreeWaves(); }
};

TEST_P(PlayableBattleCases, TheTeamWinsWithAllStarsAndTheLogReplays) {
    Load();
    const FinalState live = PlayAndReplay(GetParam().seed, WavesOf(GetParam().waveCount));
    ASSERT_TRUE(live.userWin.has_value()) << live;
    EXPECT_TRUE(*live.userWin) << live;
    EXPECT_EQ(live.stars, 0b111) << live;
    EXPECT_EQ(live.counters[2], GetParam().waveCount - 1) << "the last wave was reached";
    for (const auto& wave : live.enemies) {
        for (const auto& enemy : wave) {
            if (enemy.present) EXPECT_LT(enemy.health, 1) << live;
        }
    }
}

TEST_P(PlayableBattleCases, AWeakTeamLosesAndTheLogReplays) {
    // Monsters of level 200 hit far harder than the heroes can heal or outlast.
    Load();
    auto waves = GetParam().waveCount == 1 ? Waves({{kNormalMonster, kEliteMonster, kBossMonster}}, 200)
                                           : Waves({{kNormalMonster, kNormalMonster},
                                                    {kEliteMonster, kNormalMonster},
                                                    {kBossMonster}},
                                                   200);
    const FinalState live = PlayAndReplay(GetParam().seed, waves);
    ASSERT_TRUE(live.userWin.has_value()) << live;
    EXPECT_FALSE(*live.userWin) << live;
    // Not cleared and both heroes dead; only the no-revive condition holds.
    EXPECT_EQ(live.stars, 0b001) << live;
    for (const auto& hero : live.heroes) {
        if (hero.present) EXPECT_LT(hero.health, 1) << live;
    }
}

INSTANTIATE_TEST_SUITE_P(SeedsAndWaves, PlayableBattleCases,
                         ::testing::Values(Case{12345, 1}, Case{12345, 3}, Case{777, 1}, Case{777, 3},
                                           Case{-20261226, 1}, Case{-20261226, 3}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "Seed" + std::to_string(info.index) + "Waves" +
                                    std::to_string(info.param.waveCount);
                         });

}  // namespace
