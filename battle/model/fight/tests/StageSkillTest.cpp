/*
 * Checks the round counters that decide when a stage skill or a lord skill is due. Each test loads
 * a fight and builds skills on hand-made records. The stage tests step a skill through Rounds,
 * which calls OnRoundOver and collects the count before and after each round for comparison with a
 * written-out list. The lord test reads the counter directly, since its OnRoundOver is expected to
 * return null.
 */
#include <gtest/gtest.h>

#include "battle/model/fight/LordStageSkill.h"
#include "battle/model/fight/StageSkill.h"
#include "battle/model/fight/tests/FightTestSupport.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/units/GdsStageSkill.h"

namespace {

using fighttest::FightFixture;

class StageSkills : public FightFixture {
protected:
    static GdsStageSkill Record(int32_t turns, int32_t firstTurns = 0) {
        GdsStageSkill record;
        // The id has no entry in the skill table, so the rounds exercise the counter alone and
        // Rounds can demand a null AttackResult.
        record._skillId = "not_in_the_skill_table";
        record.Turns = turns;
        record.FirstTurns = firstTurns;
        return record;
    }

    // (turns before, turns after) of each of n rounds.
    static std::vector<std::pair<int32_t, int32_t>> Rounds(StageSkill& skill, int n) {
        std::vector<std::pair<int32_t, int32_t>> reported;
        for (int i = 0; i < n; ++i) {
            const auto result = skill.OnRoundOver();
            EXPECT_NE(result, nullptr);
            // EXPECT_NE does not stop the test, so a null report has to end the loop before it is
            // dereferenced.
            if (!result) break;
            EXPECT_EQ(result->StageSkill.get(), &skill);
            EXPECT_EQ(result->TotalTurn, skill.TotalTurns);
            EXPECT_EQ(result->AttackResult, nullptr) << "a skill missing from the table is not cast";
            reported.emplace_back(result->BeforeRoundOverTurn, result->AfterRoundOverTurn);
        }
        return reported;
    }
    using Reports = std::vector<std::pair<int32_t, int32_t>>;
};

TEST_F(StageSkills, CountDownAndRestartTheCycle) {
    LoadFight();
    InitFight(Waves({{"m_calm", "m_calm"}}), FightType::Pve);

    const GdsStageSkill three = Record(3);
    auto every3 = std::make_shared<StageSkill>(&three);
    EXPECT_EQ(every3->Turns, 3);
    // The round that uses up the count reports the restarted value, not 0: the third pair is {1,
    // 3}, and the fourth round counts down from 3 again.
    EXPECT_EQ(Rounds(*every3, 4), (Reports{{3, 2}, {2, 1}, {1, 3}, {3, 2}}));

    const GdsStageSkill one = Record(1);
    auto every1 = std::make_shared<StageSkill>(&one);
    EXPECT_EQ(Rounds(*every1, 2), (Reports{{1, 1}, {1, 1}}));

    const GdsStageSkill once = Record(0);
    auto idle = std::make_shared<StageSkill>(&once);
    EXPECT_EQ(idle->OnRoundOver(), nullptr) << "no cycle";
}

TEST_F(StageSkills, CycleLengthFollowsTheLivingEnemies) {
    LoadFight();
    InitFight(Waves({{"m_calm", "m_calm", "m_calm"}}), FightType::Pve);
    GdsStageSkill record = Record(4);
    record.DefenderInfluencesTurns.emplace();
    (*record.DefenderInfluencesTurns)[1] = 1;
    auto skill = std::make_shared<StageSkill>(&record);
    EXPECT_EQ(skill->Turns, 4) << "three enemies live";
    EXPECT_EQ(Rounds(*skill, 4), (Reports{{4, 3}, {3, 2}, {2, 1}, {1, 4}}));

    const auto& wave = Fight().WaveEnemies();
    wave[0]->SetHealth(0);
    wave[2]->SetHealth(0);
    EXPECT_EQ(skill->GetTurns(), 1);
    // The deaths do not shorten the countdown already running, which still goes 4, 3, 2, 1. The
    // new length of 1 applies from the restart on.
    EXPECT_EQ(Rounds(*skill, 5), (Reports{{4, 3}, {3, 2}, {2, 1}, {1, 1}, {1, 1}}));

    Fight().WaveIndex = 1;
    EXPECT_EQ(skill->GetTurns(), 4) << "no current wave";
}

TEST_F(StageSkills, LordSkillChargesFromItsFirstTurns) {
    LoadFight();
    InitFight(Waves({{"m_calm"}}), FightType::Pve);
    const GdsStageSkill quick = Record(5, 0);
    LordStageSkill ready(&quick);
    EXPECT_TRUE(ready.IsReady());
    EXPECT_EQ(ready.TotalTurns, 5);
    EXPECT_EQ(ready.OnRoundOver(), nullptr);
    EXPECT_EQ(ready.Turns, 0) << "stays ready";

    const GdsStageSkill slow = Record(5, 3);
    LordStageSkill charging(&slow);
    // The counter starts at FirstTurns, 3, not at Turns, 5, and the repeated 0 checks that it
    // stops there.
    for (int32_t expected : {2, 1, 0, 0}) {
        EXPECT_EQ(charging.OnRoundOver(), nullptr);
        EXPECT_EQ(charging.Turns, expected);
    }
}

}  // namespace
