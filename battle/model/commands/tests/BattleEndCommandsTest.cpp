/*
 * Sends the commands that end or reopen a battle through BattleState::UpdateState and compares the
 * returned code, the battle's state, the posted events and the command log. In these tests a
 * refused command leaves no log entry, while an accepted one adds its short text, separated from
 * the one before by "#". The revive tests share two heroes and a gem budget that the check itself
 * lowers before it judges; the time tests give the fight a type and send it an elapsed or an end
 * time.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/tests/CommandTestSupport.h"
#include "battle/model/commands/tests/TimeLimitFixture.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/tests/UnitTestSupport.h"

namespace {

using Code = BattleEventResponseEnum;

using commandtest::Log;
using commandtest::Posted;

class BattleEndCommandsTest : public unittest::UnitFixture {
protected:
    // Two heroes in slots 0 and 2, the other slots empty.
    void StartWithHeroes(std::vector<int32_t> costs) {
        // The costs are listed by the number of revives already made: {10, 20, 30} asks 10 for the
        // first revive and 30 for the third.
        Settings.PveReviveGemCosts = std::move(costs);
        Load();
        Fight().Heroes[0] = first = Hero(1000);
        Fight().Heroes[2] = second = Hero(800);
    }
    // Empty slots do not count as living heroes, so these two deaths are enough for a revive to be
    // accepted. StartWithHeroes has to run first, since both pointers are null until then.
    void KillHeroes() {
        first->SetHealth(0);
        second->SetHealth(0);
    }
    static Code Revive() {
        ReviveCommand revive;
        return BattleState::UpdateState(&revive);
    }

    // The fight's slots hold the same objects, so a change made through these pointers is seen by
    // the commands. Each StartWithHeroes replaces them.
    std::shared_ptr<unittest::TestUnit> first;
    std::shared_ptr<unittest::TestUnit> second;
};

// The cost is taken off first and the remainder compared with zero, before the heroes are looked
// at: 19 - 20 leaves -1 and refuses, 20 - 20 leaves 0 and goes on to the heroes. The last case has
// both reasons to refuse and therefore answers NotEnoughGem.
TEST_F(BattleEndCommandsTest, ARefusedReviveLeavesTheBattleButItsTestTookTheCost) {
    struct Case {
        const char* name;
        int32_t budget;
        bool oneHeroAlive;
        Code code;
        int32_t budgetAfter;
    };
    const Case cases[] = {
        {"budget 0, cost 20", 0, false, Code::NotEnoughGem, -20},
        {"budget 19, cost 20", 19, false, Code::NotEnoughGem, -1},
        {"budget equal to the cost, a hero alive", 20, true, Code::NotAllHeroesDead, 0},
        {"no gems and a hero alive", 0, true, Code::NotEnoughGem, -20},
    };
    for (const Case& c : cases) {
        StartWithHeroes({20});
        KillHeroes();
        // One hero with 5 health is enough to refuse. The first hero stays dead in every case, so
        // its zero health below shows that a refused revive heals nobody.
        if (c.oneHeroAlive) second->SetHealth(5);
        BattleData& battle = AbstractBattleCommand::BattleData();
        battle.UserUseGemsNumberInLatestBattle = c.budget;
        Fight().BattleHasEnd = true;

        ReviveCommand revive;
        EXPECT_EQ(BattleState::UpdateState(&revive), c.code) << c.name;
        EXPECT_EQ(revive.NeedGem(), 20) << c.name;
        EXPECT_EQ(battle.UserUseGemsNumberInLatestBattle, c.budgetAfter) << c.name;
        EXPECT_EQ(battle.ReviveNumber, 0) << c.name;
        EXPECT_EQ(first->Health(), 0) << c.name;
        EXPECT_TRUE(Fight().BattleHasEnd) << c.name;
        EXPECT_EQ(Log(), "") << c.name;
    }
}

// The cost is taken off once for the check and the update together: 25 - 20 leaves 5.
TEST_F(BattleEndCommandsTest, ReviveReopensTheBattleWithEveryHeroAtFullHealth) {
    StartWithHeroes({20});
    KillHeroes();
    BattleData& battle = AbstractBattleCommand::BattleData();
    battle.UserUseGemsNumberInLatestBattle = 25;
    battle.ComboCount = 4;
    Fight().BattleHasEnd = true;
    Posted posted;

    EXPECT_EQ(Revive(), Code::Success);
    EXPECT_EQ(battle.UserUseGemsNumberInLatestBattle, 5);
    EXPECT_EQ(battle.ReviveNumber, 1);
    EXPECT_EQ(battle.ComboCount, 0);
    EXPECT_FALSE(Fight().BattleHasEnd);
    EXPECT_EQ(first->Health(), 1000);
    EXPECT_EQ(second->Health(), 800);
    EXPECT_EQ(Log(), "R");

    ASSERT_EQ(posted.names, std::vector<std::string>{"R"});
    const auto& results = std::any_cast<const ActionResultList&>(posted.payloads[0]);
    ASSERT_EQ(results.size(), 2u);  // the empty slots report nothing
    EXPECT_EQ(results[0]->ActionBattleUnit, first);
    EXPECT_EQ(results[1]->ActionBattleUnit, second);
    for (const auto& result : results) {
        EXPECT_EQ(result->ActionResultType, ActionResultType::Buff);
        EXPECT_NE(std::get<std::shared_ptr<BuffChangeData>>(result->Result), nullptr);
    }
}

// The battle scene's protocol: before each attempt it adds the cost of the next revive, which the test takes
// off again, so the budget stays at 0 whether the attempt is refused or applied.
TEST_F(BattleEndCommandsTest, EachReviveTestsTheCostOfTheRevivesMadeSoFar) {
    StartWithHeroes({10, 20, 30});
    BattleData& battle = AbstractBattleCommand::BattleData();
    // Reads the cost before the attempt, because an accepted revive raises ReviveNumber and moves
    // on to the next cost. The budget goes +10 - 10 for the refused attempt, +10 - 10 for the
    // first revive and +20 - 20 for the second.
    auto payAndRevive = [&battle] {
        battle.UserUseGemsNumberInLatestBattle += Attacker::BattleSetting().GetPveReviveGemCost(battle.ReviveNumber);
        return Revive();
    };

    EXPECT_EQ(payAndRevive(), Code::NotAllHeroesDead);
    EXPECT_EQ(battle.UserUseGemsNumberInLatestBattle, 0) << "the refused attempt used what was added for it";
    KillHeroes();
    EXPECT_EQ(payAndRevive(), Code::Success);
    EXPECT_EQ(battle.UserUseGemsNumberInLatestBattle, 0);
    KillHeroes();
    EXPECT_EQ(payAndRevive(), Code::Success);
    EXPECT_EQ(battle.UserUseGemsNumberInLatestBattle, 0);
    KillHeroes();
    ReviveCommand third;  // not paid for
    EXPECT_EQ(BattleState::UpdateState(&third), Code::NotEnoughGem);
    EXPECT_EQ(third.NeedGem(), 30);
    EXPECT_EQ(battle.UserUseGemsNumberInLatestBattle, -30);
    EXPECT_EQ(battle.ReviveNumber, 2);
    EXPECT_EQ(Log(), "R#R");
}

// The time limits of the fight types.
class TimeEndTest : public commandtest::TimeLimitFixture {};

// A time equal to the limit is still accepted and one more is refused: Gve takes 90 and refuses
// 91. For TrainTower the fight's groups decide, and "b" brings a limit of 120 even when it stands
// among other groups.
TEST_F(TimeEndTest, TheFightTypeDecidesTheLimit) {
    struct Case {
        FightType type;
        std::vector<std::string> groups;
        int32_t costTime;
        Code code;
    };
    const Case cases[] = {
        {FightType::Titan, {}, 151, Code::BattleTimeOut},
        {FightType::Titan, {}, 150, Code::Success},
        {FightType::Arena, {}, 181, Code::BattleTimeOut},
        {FightType::Arena, {}, 180, Code::Success},
        {FightType::RankingArena, {}, 181, Code::BattleTimeOut},
        {FightType::Tournament, {}, 180, Code::Success},
        {FightType::Gve, {}, 91, Code::BattleTimeOut},
        {FightType::Gve, {}, 90, Code::Success},
        {FightType::TrainTower, {"a", "b", "default"}, 121, Code::BattleTimeOut},
        {FightType::TrainTower, {"b"}, 120, Code::Success},
        // No record serves these groups: no limit.
        {FightType::TrainTower, {"default"}, 100000, Code::Success},
        {FightType::WorldBoss, {}, 301, Code::BattleTimeOut},
        {FightType::Gvg, {}, 241, Code::BattleTimeOut},
        {FightType::Gvg, {}, 240, Code::Success},
        {FightType::Pve, {}, 100000, Code::Success},
        {FightType::Loot, {}, 100000, Code::Success},
    };
    for (const Case& c : cases) {
        // Each case needs a new battle, because an accepted end sets BattleHasEnd and writes to
        // the log, and the next case would inherit both.
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>(1, nullptr));
        Fight().FightType = c.type;
        Fight().GveId = "gve_1";
        Fight().AbGroups = c.groups;
        Posted posted;
        BattleTimeEndCommand timeEnd(c.costTime);
        const std::string what = std::to_string(static_cast<int32_t>(c.type)) + " at " + std::to_string(c.costTime);
        EXPECT_EQ(BattleState::UpdateState(&timeEnd), c.code) << what;
        const bool accepted = c.code == Code::Success;
        EXPECT_EQ(Fight().BattleHasEnd, accepted) << what;
        EXPECT_EQ(Log(), accepted ? "TimeEnd@" + std::to_string(c.costTime) : "") << what;
        EXPECT_EQ(posted.names.size(), accepted ? 1u : 0u) << what;
    }
}

TEST_F(TimeEndTest, AfterTheEndOnlyTheBattleOverIsAccepted) {
    Fight().FightType = FightType::Arena;
    Fight().StartFightTime = 100.25f;
    BattleTimeEndCommand timeEnd(180);
    ASSERT_EQ(BattleState::UpdateState(&timeEnd), Code::Success);

    BattleTimeEndCommand again(10);
    EXPECT_EQ(BattleState::UpdateState(&again), Code::BattleHasEnd);
    // Created after the time end was applied, so the names hold the two BattleOver posts alone.
    Posted posted;
    BattleOverCommand over(160.5f);
    EXPECT_EQ(BattleState::UpdateState(&over), Code::Success);
    EXPECT_EQ(Fight().TotalFightTime, 61);
    BattleOverCommand later(170.0f);
    EXPECT_EQ(BattleState::UpdateState(&later), Code::Success);
    EXPECT_EQ(Fight().TotalFightTime, 70);
    EXPECT_EQ(posted.names, (std::vector<std::string>{"BattleOver", "BattleOver"}));
    EXPECT_FALSE(posted.payloads[0].has_value());
    EXPECT_EQ(Log(), "TimeEnd@180#BattleOver@160.5#BattleOver@170");
}

// The failed lookup of the limit leaves UpdateState as an exception instead of a code, and nothing
// is logged. Gvg reads its limit from a setting instead of an event id, and a null setting fails
// with the same exception type.
TEST_F(TimeEndTest, AGveFightOfAnUnknownEventFailsWithTheTablesError) {
    Fight().FightType = FightType::Gve;
    Fight().GveId = "gve_9";
    BattleTimeEndCommand timeEnd(1);
    try {
        BattleState::UpdateState(&timeEnd);
        ADD_FAILURE() << "accepted";
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "not found data with Id:gve_9");
    }
    GdsManager::GdsAllianceWarSetting = nullptr;
    Fight().FightType = FightType::Gvg;
    EXPECT_THROW(BattleState::UpdateState(&timeEnd), KeyNotFoundException);
    EXPECT_EQ(Log(), "");
}

}  // namespace
