/*
 * Checks that two end states of a battle can be compared part by part and printed as one line of
 * text. Sample builds a filled state; the first test alters copies of it and expects
 * FirstDifference to name the altered part, while the second takes a state from an unplayed
 * BattleData and prints the sample. Sample returns a new value on every call, so a change to one
 * copy does not reach the base it is compared with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/model/BattleData.h"
#include "battle/model/BattleFinalState.h"

namespace {

BattleFinalState Sample() {
    BattleFinalState state;
    // A unit is given as present, health, mana and turn, so {true, 900, 40, 2} prints as 900/40/2.
    // The default {} is an absent hero; it prints as a dash but keeps its place, so the last one
    // is still hero 2.
    state.heroes = {{true, 900, 40, 2}, {}, {true, 0, 100, 1}};
    state.enemies = {{{true, 0, 0, 1}, {true, 0, 0, 3}}, {{true, 500, 0, 2}}};
    state.board = {"0:1", "-", "2:3"};
    state.validOperateStep = 12;
    state.totalRoundNum = 12;
    state.waveIndex = 1;
    state.maxCombo = 4;
    state.totalEliminateChessNum = 80;
    state.totalFightTime = 24;
    state.battleHasEnd = true;
    state.userWin = false;
    state.stars = 0;
    state.random = BattleRandom(7);
    state.log = "G@7#E@1@2#BattleOver@24";
    return state;
}

TEST(BattleFinalStateTest, TheFirstDifferenceNamesThePartThatDiffers) {
    struct Case {
        std::function<void(BattleFinalState&)> change;
        std::string difference;
    };
    const std::vector<Case> cases = {
        {[](auto& s) { s.userWin = true; }, "outcome"},
        {[](auto& s) { s.userWin.reset(); }, "outcome"},
        {[](auto& s) { s.stars = 4; }, "stars"},
        {[](auto& s) { s.heroes[2].mana = 99; }, "hero 2"},
        {[](auto& s) { s.heroes[1].present = true; }, "hero 1"},
        {[](auto& s) { s.heroes.pop_back(); }, "hero count"},
        {[](auto& s) { s.enemies[1][0].health = 499; }, "wave 1 enemy 0"},
        {[](auto& s) { s.enemies[0][1].turn = 0; }, "wave 0 enemy 1"},
        {[](auto& s) { s.enemies.pop_back(); }, "wave count"},
        {[](auto& s) { s.board[1] = "0:2"; }, "board"},
        {[](auto& s) { s.validOperateStep = 13; }, "steps"},
        {[](auto& s) { s.totalRoundNum = 11; }, "rounds"},
        {[](auto& s) { s.totalEliminateChessNum = 81; }, "eliminated pawns"},
        {[](auto& s) { s.totalFightTime = 25; }, "battle time"},
        {[](auto& s) { s.battleHasEnd = false; }, "battle end"},
        {[](auto& s) { s.random->Next(); }, "generator"},
        {[](auto& s) { s.log += "#E@3@4"; }, "log"},
        // The outcome is named before the units it follows from.
        {[](auto& s) {
             s.userWin = true;
             s.heroes[0].health = 1;
         },
         "outcome"},
    };
    const BattleFinalState base = Sample();
    EXPECT_EQ(FirstDifference(base, Sample()), "");
    for (const Case& c : cases) {
        BattleFinalState changed = Sample();
        c.change(changed);
        EXPECT_FALSE(changed == base) << c.difference;
        // Both orders are tried because the name must not depend on which state comes first, for
        // example when one has two heroes and the other three.
        EXPECT_EQ(FirstDifference(base, changed), c.difference);
        EXPECT_EQ(FirstDifference(changed, base), c.difference);
    }
}

TEST(BattleFinalStateTest, AnEmptyBattleHasAnEmptyBoardAndLog) {
    const BattleData battle;
    const BattleFinalState state = BattleFinalState::Of(battle);
    EXPECT_EQ(state.log, "");
    EXPECT_EQ(state.board.size(), 35u);
    EXPECT_EQ(state.board.front(), "-");
    EXPECT_TRUE(state.enemies.empty());
    std::ostringstream text;
    text << Sample();
    // Waves follow the heroes, set off by bars: the two enemies of wave 0 give 0/0/1 0/0/3 and the
    // one of wave 1 gives 500/0/2.
    EXPECT_EQ(text.str(),
              "win=no stars=0 steps=12 rounds=12 wave=1 units: 900/40/2 - 0/100/1 | 0/0/1 0/0/3 | 500/0/2 "
              "log=G@7#E@1@2#BattleOver@24");
}

}  // namespace
