/*
 * Checks the battle fixture itself: battles installed one after another over a single load must
 * replay identically from the same seed, and a malformed table must make the load throw its error
 * text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/model/BattleData.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/fight/FightData.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/BattleFixture.h"

using namespace testsupport;

namespace {

struct Played {
    std::vector<std::pair<int32_t, int32_t>> swaps;
    std::string log;
    std::vector<std::string> board;
};

// Installs a fresh battle over the fixture's existing load, so Load must have run before. The
// results are copied out, which lets them be compared after later battles have replaced this one.
Played PlayBattle(BattleFixture& fixture, int32_t seed, int32_t maxSwaps) {
    Played played;
    fixture.Install(fixture.Param(seed, ThreeWaves()));
    const int32_t made = fixture.PlayLineSwaps(maxSwaps, &played.swaps);
    EXPECT_EQ(made, static_cast<int32_t>(played.swaps.size()));
    played.log = fixture.Battle().CommandsRecorder->ToString();
    played.board = fixture.BoardCells();
    return played;
}

}  // namespace

// Benches install many battles over one load: a battle must not depend on the ones before it.
TEST(BattleFixtureTest, BattlesOverOneLoadAreIndependentAndLogTheirSwaps) {
    BattleFixture fixture;
    fixture.Load();
    const Played first = PlayBattle(fixture, 777, 12);
    ASSERT_EQ(first.swaps.size(), 12u);
    EXPECT_EQ(fixture.Fight().ValidOperateStep, 12);
    // Rebuilds the log's expected tail from the swaps: a swap of cells 3 and 4 adds "#E@3@4". Only
    // the end is compared, since the log may hold other text before the swaps.
    std::string swapsText;
    for (const auto& [a, b] : first.swaps) swapsText += "#E@" + std::to_string(a) + "@" + std::to_string(b);
    EXPECT_TRUE(first.log.ends_with(swapsText)) << first.log;

    const Played other = PlayBattle(fixture, 999, 12);
    EXPECT_NE(other.log, first.log);
    // Replayed after a battle with another seed, so state left behind by either earlier battle
    // would show up as a different log or board.
    const Played again = PlayBattle(fixture, 777, 12);
    EXPECT_EQ(again.log, first.log);
    EXPECT_EQ(again.board, first.board);
}

TEST(BattleFixtureTest, ABrokenTableFailsTheLoadWithItsErrorText) {
    BattleFixture fixture;
    BattleJson hero = HeroRow(kRedHero, ElementEnum::Red);
    // Text in place of the element's enum value is what breaks the row.
    hero["element"] = "red";
    fixture.Add("Hero", hero);
    try {
        fixture.Load();
        FAIL() << "expected a load error";
    } catch (const std::runtime_error& error) {
        EXPECT_FALSE(std::string(error.what()).empty());
        EXPECT_EQ(error.what(), GdsManager::LoadErrorText());
    }
}
