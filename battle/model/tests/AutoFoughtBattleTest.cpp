// Whole battles fought by the auto-fight alone, as the battle screen drives it: one auto-fight step at a time
// until the fight is decided, the board's automatic steps and the round settlements running inside each step.
// Every battle is replayed from its own log, by the replay check and on a fresh battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/model/BattleRandom.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/commands/RoundSettlementCommand.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/tests/LogReplay.h"
#include "net/records/BattleLog.h"
#include "testsupport/AutoFightDriver.h"

namespace {

using namespace battletest;

enum class Mode { Random, Search };

struct Case {
    int32_t seed;
    int32_t waveCount;
    Mode mode;
};

// What the steps of one auto-fought battle did.
struct Steps {
    int32_t calls = 0;
    int32_t casts = 0;
    int32_t gemTriggers = 0;
    int32_t bombTriggers = 0;
    int32_t swaps = 0;
};

bool Contains(const std::optional<std::vector<int32_t>>& cells, int32_t cell) {
    return cells && std::find(cells->begin(), cells->end(), cell) != cells->end();
}

class AutoFoughtBattle : public BattleSetupFixture, public ::testing::WithParamInterface<Case> {
protected:
    // A battle the auto-fight has not decided after this many steps never ends.
    static constexpr int32_t kStepCap = 400;

    void TearDown() override {
        BattleState::AutoFightRandom() = BattleRandom();
        BattleSetupFixture::TearDown();
    }

    std::shared_ptr<StageEnemyInfo> WavesOf(int32_t level) const {
        return GetParam().waveCount == 1
                   ? Waves({{kNormalMonster, kEliteMonster, kBossMonster}}, level)
                   : Waves({{kNormalMonster, kNormalMonster}, {kEliteMonster, kNormalMonster}, {kBossMonster}}, level);
    }

    // Steps the auto-fight until the fight is decided. Each step must add exactly one player command to the log:
    // a cast when it says so, otherwise a board move, and in the random mode a gem before a bomb before a swap.
    static Steps AutoFight(Mode mode) {
        Steps steps;
        const CommandsRecorder& log = *Battle().CommandsRecorder;
        const auto check = [&](const testsupport::AutoFightStep& step) {
            steps.calls = step.call;
            if (log.CommandCount() != step.commandsBefore + 1) {
                ADD_FAILURE() << "step " << step.call << " made " << log.CommandCount() - step.commandsBefore
                              << " commands";
                return false;
            }
            const std::unique_ptr<AbstractBattleCommand> made = log.GetCommand(step.commandsBefore);
            const std::string name = made->CommandName();
            if (step.cast) {
                EXPECT_TRUE(name == "S" || name == "LordSkill") << made->ToString();
                ++steps.casts;
            } else if (name == "T") {
                const int32_t cell = std::stoi(made->CommandParams().at(0));
                if (Contains(step.gems, cell)) {
                    ++steps.gemTriggers;
                } else if (Contains(step.bombs, cell)) {
                    ++steps.bombTriggers;
                    if (mode == Mode::Random) {
                        EXPECT_FALSE(step.gems.has_value()) << made->ToString() << ": a gem comes before a bomb";
                    }
                } else {
                    ADD_FAILURE() << made->ToString() << " triggers no gem or bomb of the board";
                }
            } else {
                EXPECT_EQ(name, "E") << made->ToString();
                ++steps.swaps;
                if (mode == Mode::Random) {
                    EXPECT_TRUE(!step.gems && !step.bombs) << made->ToString() << ": a trigger comes before a swap";
                }
            }
            return true;
        };
        testsupport::AutoFightToEnd(mode == Mode::Search, kStepCap, check);
        EXPECT_TRUE(Fight().GetUserWin().has_value()) << "the battle is still open after " << steps.calls << " steps";
        return steps;
    }

    // Installs the set-up of seed with the case's first-level waves and fights it out, with a listener that counts
    // the settlements into settlements when given, or with nobody listening; returns the final state.
    BattleFinalState FightOut(int32_t seed, int32_t* settlements) {
        BattleState::AutoFightRandom() = BattleRandom(seed ^ 0x5a5a);
        Install(Param(seed, WavesOf(1)));
        std::optional<EventToken> listener;
        if (settlements)
            listener =
                AbstractBattleCommand::BattleEvent().Add([settlements](const std::string& name, const std::any&) {
                    *settlements += name == RoundSettlementCommand::Command;
                });
        AutoFight(GetParam().mode);
        if (listener) AbstractBattleCommand::BattleEvent().Remove(*listener);
        return BattleFinalState::Current();
    }

    // Installs the set-up, fights it out, and replays the log twice: through the replay check of a stored log and
    // on a fresh battle. Returns the live final state.
    BattleFinalState FightAndReplay(const std::shared_ptr<StageEnemyInfo>& waves, Steps* made = nullptr) {
        BattleState::AutoFightRandom() = BattleRandom(GetParam().seed ^ 0x5a5a);
        Install(Param(GetParam().seed, waves));
        const Steps steps = AutoFight(GetParam().mode);
        if (made) *made = steps;
        const BattleFinalState live = BattleFinalState::Current();
        EXPECT_EQ(Battle().CommandsRecorder->CommandCount(), steps.calls + 1) << live;
        EXPECT_EQ(live.validOperateStep, steps.swaps + steps.gemTriggers + steps.bombTriggers) << live;

        BattleLog stored;
        stored.Log = live.log;
        stored.FightType = static_cast<int32_t>(FightType::Pve);
        stored.StageId = kStage;
        stored.GenerateEnemies = Fight().StageEnemyInfo->OriginalEnemyInfo;
        // The same log with its first swap turned into a swap of a cell with itself is refused.
        BattleLog altered = stored;
        const size_t swap = altered.Log.find("#E@");
        EXPECT_NE(swap, std::string::npos) << live;
        if (swap != std::string::npos) {
            const size_t end = altered.Log.find('#', swap + 1);
            altered.Log.replace(swap, end == std::string::npos ? std::string::npos : end - swap, "#E@0@0");
            Reset();
            EXPECT_FALSE(CommandsRecorder::BattleLogCanReplay(altered)) << altered.Log;
        }
        Reset();
        EXPECT_TRUE(CommandsRecorder::BattleLogCanReplay(stored)) << live;
        EXPECT_EQ(BattleFinalState::Current(), live) << "the replay check leaves the replayed battle installed";

        Reset();
        PawnBoardRecords::SetBoardStrategyLookup([this] { return setting.BattleSetting->BoardStrategy.get(); });
        Fight().StageEnemyInfo = waves;
        EXPECT_EQ(ReplayLogText(live.log), live);
        return live;
    }
};

TEST_P(AutoFoughtBattle, TheTeamWinsWithAllStarsAndTheLogReplays) {
    Load();
    Steps steps;
    const BattleFinalState live = FightAndReplay(WavesOf(1), &steps);
    ASSERT_TRUE(live.userWin.has_value()) << live;
    EXPECT_TRUE(*live.userWin) << live;
    EXPECT_EQ(live.stars, 0b111) << live;
    EXPECT_EQ(live.waveIndex, GetParam().waveCount - 1) << "the last wave was reached";
    EXPECT_GT(steps.swaps, 0);
    // The three-wave battles last long enough for the heroes' mana to fill and, in the random mode, for gems to
    // be made and taken before every other move (checked at every step).
    if (GetParam().waveCount == 3) {
        EXPECT_GT(steps.casts, 0);
        if (GetParam().mode == Mode::Random) {
            EXPECT_GT(steps.gemTriggers, 0);
        }
    }
}

TEST_P(AutoFoughtBattle, AWeakTeamLosesAndTheLogReplays) {
    // Monsters of level 200 hit far harder than the heroes can heal or outlast.
    Load();
    const BattleFinalState live = FightAndReplay(WavesOf(200));
    ASSERT_TRUE(live.userWin.has_value()) << live;
    EXPECT_FALSE(*live.userWin) << live;
    EXPECT_EQ(live.stars, 0b001) << "not cleared, both heroes dead, no revive: " << live;
    for (const auto& hero : live.heroes) {
        if (hero.present) {
            EXPECT_LT(hero.health, 1) << live;
        }
    }
}

TEST_P(AutoFoughtBattle, AListenerChangesNothingInTheBattle) {
    // The settlement makes its reporting records only for listeners: with one listening the battle must still
    // take the same course, draw for draw, to the same end.
    Load();
    int32_t settlements = 0;
    const BattleFinalState alone = FightOut(GetParam().seed, nullptr);
    const BattleFinalState heard = FightOut(GetParam().seed, &settlements);
    EXPECT_GT(settlements, 0);
    EXPECT_EQ(FirstDifference(alone, heard), "") << alone << "\n" << heard;
}

// An elimination pass read by nobody, or in a search trial by the scorer alone, holds its entries in place and
// makes no record, and so does a trigger read by nobody; one a listener hears makes every record. Over battles of
// many seeds, where passes of several groups, triggers and blasts come in every order, the fight alone takes the
// course of the fight heard.
TEST_P(AutoFoughtBattle, ManySeedsFightAloneAsTheyDoHeard) {
    Load();
    const int32_t seeds = GetParam().mode == Mode::Random ? 40 : 6;
    for (int32_t k = 1; k <= seeds; ++k) {
        const int32_t seed = GetParam().seed ^ (k * 7919);
        int32_t settlements = 0;
        const BattleFinalState alone = FightOut(seed, nullptr);
        const BattleFinalState heard = FightOut(seed, &settlements);
        ASSERT_EQ(FirstDifference(alone, heard), "") << "seed " << seed << "\n" << alone << "\n" << heard;
    }
}

// The driver heard by nobody steps the auto-fight alone: stopped by its cap or by the decided fight, it makes the
// same steps as the driver heard at every step, to the same battle.
TEST_P(AutoFoughtBattle, TheDriverUnheardStepsAsHeard) {
    Load();
    const bool search = GetParam().mode == Mode::Search;
    for (const int32_t cap : {2, kStepCap}) {
        BattleState::AutoFightRandom() = BattleRandom(GetParam().seed);
        Install(Param(GetParam().seed, WavesOf(1)));
        int32_t heardSteps = 0;
        const int32_t heardCalls =
            testsupport::AutoFightToEnd(search, cap, [&](const testsupport::AutoFightStep& step) {
                heardSteps = step.call;
                return true;
            });
        const BattleFinalState heard = BattleFinalState::Current();

        BattleState::AutoFightRandom() = BattleRandom(GetParam().seed);
        Install(Param(GetParam().seed, WavesOf(1)));
        const int32_t aloneCalls = testsupport::AutoFightToEnd(search, cap);
        const BattleFinalState alone = BattleFinalState::Current();
        EXPECT_EQ(heardCalls, heardSteps) << "cap " << cap;
        EXPECT_EQ(aloneCalls, heardCalls) << "cap " << cap;
        EXPECT_EQ(alone.userWin.has_value(), cap == kStepCap) << "cap " << cap << "\n" << alone;
        EXPECT_EQ(FirstDifference(alone, heard), "") << "cap " << cap << "\n" << alone << "\n" << heard;
    }
}

INSTANTIATE_TEST_SUITE_P(SeedsWavesAndModes, AutoFoughtBattle,
                         ::testing::Values(Case{12345, 1, Mode::Random}, Case{12345, 3, Mode::Random},
                                           Case{-20261226, 3, Mode::Random}, Case{12345, 1, Mode::Search},
                                           Case{777, 3, Mode::Search}, Case{-20261226, 3, Mode::Search}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.mode == Mode::Search ? "Search" : "Random") + "Seed" +
                                    std::to_string(info.index) + "Waves" + std::to_string(info.param.waveCount);
                         });

// The score of each available board move, one trial each, in the order the search tries them: swaps, then gem
// triggers, then bomb triggers.
struct ScoredMove {
    std::string text;  // the move's log text
    int32_t score;
};

std::vector<ScoredMove> ScoreEveryMove() {
    const PawnsData& board = AbstractBattleCommand::PawnsData();
    std::vector<ScoredMove> moves;
    const auto score = [&](int32_t data, AbstractBattleCommand& command, bool isTrigger) {
        int32_t best = INT32_MIN;
        bool useTrigger = false;
        int32_t chosen = 0;
        BattleState::TryCommand(data, command, isTrigger, best, useTrigger, chosen);
        moves.push_back({command.ToString(), best});
    };
    ForEachOpenMove(board, score);
    return moves;
}

class SearchChoice : public AutoFoughtBattle {};

// At every board move of whole search-mode battles the move played is the first of the best-scoring trials (the
// exchange list names each swap from both cells, and triggers meet equal scores too), and scoring every move
// apart leaves the battle's course as it was.
TEST_P(SearchChoice, TheFirstOfTheBestScoringMovesIsPlayed) {
    Load();
    Install(Param(GetParam().seed, ThreeWaves()));
    int32_t ties = 0;
    for (int32_t call = 0; call < kStepCap && !Fight().GetUserWin().has_value(); ++call) {
        const std::vector<ScoredMove> moves = ScoreEveryMove();
        testsupport::AutoFightToEnd(true, 1, [&](const testsupport::AutoFightStep& step) {
            if (step.cast) return true;
            if (moves.empty()) {
                ADD_FAILURE() << "a board move with none available";
                return false;
            }
            const auto best = std::max_element(
                moves.begin(), moves.end(), [](const ScoredMove& a, const ScoredMove& b) { return a.score < b.score; });
            EXPECT_EQ(Battle().CommandsRecorder->CommandStrings().back(), best->text) << "step " << step.call;
            const auto equal =
                std::count_if(moves.begin(), moves.end(), [&](const ScoredMove& m) { return m.score == best->score; });
            if (equal > 1) ++ties;
            return true;
        });
    }
    const BattleFinalState live = BattleFinalState::Current();
    EXPECT_TRUE(live.userWin.value_or(false)) << live;
    EXPECT_GT(ties, 0) << "these battles meet moves of equal best score";
    Reset();
    PawnBoardRecords::SetBoardStrategyLookup([this] { return setting.BattleSetting->BoardStrategy.get(); });
    Fight().StageEnemyInfo = ThreeWaves();
    EXPECT_EQ(ReplayLogText(live.log), live) << "the extra trials leave the battle's course as it was";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SearchChoice,
                         ::testing::Values(Case{12345, 3, Mode::Search}, Case{777, 3, Mode::Search},
                                           Case{-20261226, 3, Mode::Search}));

}  // namespace
