// A pawn attack leaves out the results nothing reads afterwards: with no observer none of its mana and health
// results, and in a search trial observed by its scorer alone the targets' mana results. What is left out must
// change neither a trial's score nor the battle's course, and every later result must keep its index; a trial
// takes none of the battle's indexes.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/model/BattleFinalState.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/units/ActionResult.h"

namespace {

using namespace battletest;

using Observer = Event<const std::string&, const std::any&>::Subscription;

Observer Observe() {
    return AbstractBattleCommand::BattleEvent().Subscribe([](const std::string&, const std::any&) {});
}

// A trial's score and how many result indexes it used.
struct Trial {
    int32_t score = 0;
    int32_t indexes = 0;
    bool operator==(const Trial&) const = default;
};

Trial Try(int32_t code, AbstractBattleCommand& command, bool isTrigger) {
    int32_t best = INT32_MIN;
    bool trigger = false;
    int32_t chosen = 0;
    const int32_t before = ActionResult::Sequence();
    BattleState::TryCommand(code, command, isTrigger, best, trigger, chosen);
    return {BattleState::_score, ActionResult::Sequence() - before};
}

class TrialRecords : public BattleSetupFixture {
protected:
    void TearDown() override {
        BattleState::AutoFightRandom() = BattleRandom();
        BattleSetupFixture::TearDown();
    }

    // Every move open on the running battle tried as the search tries it, and again with a second observer,
    // which makes every record; returns the moves compared.
    static int32_t CompareTheMoves(int32_t seed, int32_t step) {
        const PawnsData& board = AbstractBattleCommand::PawnsData();
        int32_t compared = 0;
        const auto compare = [&](int32_t code, AbstractBattleCommand& command, bool isTrigger) {
            const Trial scoredOnly = Try(code, command, isTrigger);
            Trial observed;
            {
                const Observer observer = Observe();
                observed = Try(code, command, isTrigger);
            }
            EXPECT_EQ(scoredOnly.score, observed.score) << "seed " << seed << " step " << step << " move " << code;
            EXPECT_EQ(scoredOnly.indexes, 0) << "seed " << seed << " step " << step << " move " << code;
            EXPECT_EQ(observed.indexes, 0) << "seed " << seed << " step " << step << " move " << code;
            ++compared;
        };
        ForEachOpenMove(board, compare);
        return compared;
    }

    // The seed's three-wave battle fought to its end (or the cap) by the auto-fight; its final state and the
    // number of results made.
    std::pair<BattleFinalState, int32_t> FightThrough(int32_t seed, bool search) {
        BattleState::AutoFightRandom() = BattleRandom(seed ^ 0x5a5a);
        Install(Param(seed, ThreeWaves()));
        for (int32_t step = 0; step < 400 && !Fight().GetUserWin().has_value(); ++step)
            BattleState::AutoFightOnce(search);
        return {BattleFinalState::Current(), ActionResult::Sequence()};
    }
};

TEST_F(TrialRecords, WhoReadsThePassDecidesWhatItRecords) {
    Load();
    Install(Param(12345, ThreeWaves()));
    EXPECT_EQ(AbstractPawnsEliminateCommand::RecordsReadAfter(true), AttackRecords::Unread);
    const Observer observer = Observe();
    EXPECT_EQ(AbstractPawnsEliminateCommand::RecordsReadAfter(true), AttackRecords::All);
    EXPECT_EQ(AbstractPawnsEliminateCommand::RecordsReadAfter(false), AttackRecords::All);
}

// At every step of search battles, each open move scores the same whether the scorer is alone or another observer
// makes the trial record everything, and either way the trial leaves the battle's result numbering where it was.
TEST_F(TrialRecords, EveryMoveScoresAsWithEveryRecordMade) {
    Load();
    int32_t compared = 0;
    int32_t battles = 0;
    const std::array<int32_t, 3> named{12345, 777, -20261226};
    for (size_t i = 0; i < named.size() + 12 && !HasFailure(); ++i, ++battles) {
        const int32_t seed = i < named.size() ? named[i] : static_cast<int32_t>(i - named.size() + 1) * 7919;
        BattleState::AutoFightRandom() = BattleRandom(seed ^ 0x5a5a);
        Install(Param(seed, ThreeWaves()));
        for (int32_t step = 0; step < 60 && !Fight().GetUserWin().has_value(); ++step) {
            compared += CompareTheMoves(seed, step);
            BattleState::AutoFightOnce(true);
        }
    }
    EXPECT_GT(compared, battles * 50);
}

// Random and search battles fought unobserved end as the same battles fought observed, with as many results made.
TEST_F(TrialRecords, AnUnobservedBattleEndsAsAnObservedOne) {
    Load();
    for (const bool search : {false, true}) {
        for (int32_t seed : {12345, 777, 7919, 15838, 23757}) {
            const auto unobserved = FightThrough(seed, search);
            const Observer observer = Observe();
            const auto observed = FightThrough(seed, search);
            EXPECT_TRUE(observed.first.userWin.has_value()) << "seed " << seed;
            EXPECT_EQ(FirstDifference(unobserved.first, observed.first), "")
                << "seed " << seed << (search ? " search" : " random");
            EXPECT_EQ(unobserved.second, observed.second) << "seed " << seed << (search ? " search" : " random");
        }
    }
}

}  // namespace
