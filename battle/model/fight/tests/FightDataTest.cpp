/*
 * Builds enemy waves, runs them through FightData::Init on the current battle and checks the
 * resulting state, from start turns and skill levels to outcome, stars and clones. Tests that
 * depend on random draws replay them on a second BattleRandom with the same seed, so the order and
 * number of draws inside Init are pinned too. Records are changed before LoadFight, which writes
 * the tables, and InitFight comes after it. Fight() is one shared battle: a second InitFight in a
 * test replaces what the first set up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "base/Exceptions.h"
#include "battle/model/fight/LordStageSkill.h"
#include "battle/model/fight/StageSkill.h"
#include "battle/model/fight/tests/FightTestSupport.h"
#include "battle/model/skills/BattleSkill.h"
#include "foundation/CloneContext.h"

namespace {

using fighttest::FightFixture;
using fighttest::Json;

// The value itself does not matter, but LoadFight and the reference generator must get the same
// one, or their draws differ.
constexpr int32_t kSeed = 4242;

// The slot order that a shuffle of n by keys drawn from random gives.
std::vector<size_t> ShuffledOrder(BattleRandom& random, size_t n) {
    std::vector<int32_t> keys;
    for (size_t i = 0; i < n; ++i) keys.push_back(random.Next());
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    // The sort is stable so that equal keys keep slot order. Keys 50, 10, 30 give the order 1, 2,
    // 0: entry p names the slot with the p-th smallest key.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    return order;
}

class FightInit : public FightFixture {
protected:
    // The slot must hold an enemy, since it is dereferenced here; KillWave passes over empty
    // slots.
    static Enemy& WaveEnemy(size_t wave, size_t slot) { return static_cast<Enemy&>(*Fight().Enemies[wave][slot]); }
    static void KillWave(size_t wave) {
        for (const auto& enemy : Fight().Enemies[wave])
            if (enemy) enemy->SetHealth(0);
    }
};

TEST_F(FightInit, MonsterWaveOfThreeDrawsThreeKeysForItsStartTurns) {
    LoadFight(kSeed);
    InitFight(Waves({{"m_calm", "m_calm", "m_normal"}}), FightType::Pve);

    BattleRandom reference(kSeed);
    const auto order = ShuffledOrder(reference, 3);
    // Slot j starts at entry j of the shuffled turns; the mana-gaining normal monster one turn later.
    EXPECT_EQ(WaveEnemy(0, 0).Turn(), static_cast<int32_t>(order[0]));
    EXPECT_EQ(WaveEnemy(0, 1).Turn(), static_cast<int32_t>(order[1]));
    EXPECT_EQ(WaveEnemy(0, 2).Turn(), static_cast<int32_t>(order[2]) + 1);
    // Both generators have used three numbers by now, so their next values agree. One draw more or
    // fewer in Init would shift its stream against the reference.
    EXPECT_EQ(Random().Next(), reference.Next()) << "exactly three draws";

    const FightData& fight = Fight();
    EXPECT_EQ(fight.WaveCount, 1);
    EXPECT_EQ(fight.WaveIndex, 0);
    EXPECT_EQ(fight.SelectedEnemyIndex, -1);
    EXPECT_EQ(fight.AbGroups, std::vector<std::string>{"default"});
    EXPECT_FLOAT_EQ(fight.StartFightTime, 1.5f);
    EXPECT_FLOAT_EQ(fight.SelfPowerRatio, 1.0f);
    EXPECT_EQ(fight.GdsStage, GdsManager::IdStageDictionary->Item("s1"));
    EXPECT_EQ(WaveEnemy(0, 2).Index, 2);
    EXPECT_EQ(WaveEnemy(0, 2).FormationPos->Id, "p2");
    ASSERT_EQ(fight.Heroes.size(), 2u);
    EXPECT_EQ(fight.Heroes[1]->Id, "h_blue");
}

TEST_F(FightInit, ArenaOfSixTakesSixKeysAndTwoTurnDraws) {
    LoadFight(kSeed);
    auto info = std::make_shared<StageEnemyInfo>(Json());
    info->WaveCount = 1;
    info->WaveFormationInfo.push_back(GdsManager::IdEnemyFormationDictionary->Item("f6"));
    // Odd slots get h_red and even ones h_blue, so slot 3, examined below, is a red hero.
    for (int i = 0; i < 6; ++i) info->ArenaTargetHeroInfos.push_back(HeroSnapshot(i % 2 ? "h_red" : "h_blue"));
    InitFight(info, FightType::Quest);

    BattleRandom reference(kSeed);
    const auto order = ShuffledOrder(reference, 6);
    // The order is read the other way round from the monster wave: entry p names the slot that
    // gets turn p. With the order 3, 0, 5, 1, 4, 2, slot 3 starts at turn 0 and slot 1 at turn 3.
    for (size_t p = 0; p < 4; ++p) EXPECT_EQ(WaveEnemy(0, order[p]).Turn(), static_cast<int32_t>(p));
    // The last two slots in the order draw their turns. Each check advances the reference, so
    // these two lines must keep their order and follow the six keys.
    EXPECT_EQ(WaveEnemy(0, order[4]).Turn(), reference.Next(0, 4));
    EXPECT_EQ(WaveEnemy(0, order[5]).Turn(), reference.Next(0, 4));
    EXPECT_EQ(Random().Next(), reference.Next()) << "six keys and two turns";

    EXPECT_TRUE(WaveEnemy(0, 3).IsHero);
    EXPECT_NE(WaveEnemy(0, 3).GdsHero(), nullptr);
    EXPECT_EQ(WaveEnemy(0, 3).BaseHealth(), 1000) << "hero formulas";
    EXPECT_EQ(WaveEnemy(0, 3).FormationPos->Id, "p3");
}

TEST_F(FightInit, SkillLevelsComeFromTheModeOrTheChallengeBattle) {
    // Set before LoadFight, because that call writes the modes into the table that Init reads.
    modes["md_normal"].BossSkillLevel = 9;
    modes["md_normal"].EnemySkillLevel = 4;
    LoadFight();
    InitFight(Waves({{"m_boss", "m_normal", "m_titan"}}), FightType::Pve);
    EXPECT_EQ(WaveEnemy(0, 0).SkillLevel(), 9);
    EXPECT_EQ(WaveEnemy(0, 1).SkillLevel(), 4);
    EXPECT_EQ(WaveEnemy(0, 2).SkillLevel(), 9);

    // For a challenge battle the last id names a ChallengeBattle record instead of a stage mode,
    // and the stage id stays empty. Levels 7 and 3 now come from that record, and without a stage
    // there are no lord skills.
    InitFight(Waves({{"m_big", "m_rare"}}), FightType::ChallengeBattle, "", "cb1");
    EXPECT_EQ(WaveEnemy(0, 0).SkillLevel(), 7);
    EXPECT_EQ(WaveEnemy(0, 1).SkillLevel(), 3);
    EXPECT_EQ(Fight().GdsStage, nullptr);
    EXPECT_FALSE(Fight().GdsLordSkills);

    // Each of these calls has one unknown id among valid ones: the mode, the campaign stage, then
    // the co-op stage.
    EXPECT_THROW(InitFight(Waves({{"m_boss"}}), FightType::Pve, "s1", "no_mode"), KeyNotFoundException);
    EXPECT_THROW(InitFight(Waves({{"m_boss"}}), FightType::Pve, "no_stage"), KeyNotFoundException);
    EXPECT_THROW(InitFight(Waves({{"m_boss"}}), FightType::Gve, "no_gve", "cb1"), KeyNotFoundException);
}

TEST_F(FightInit, GveFightStartsAfterItsDeadWavesAndEndsWonWhenAllAreDead) {
    LoadFight();
    auto info = Waves({{"m_calm", "m_calm"}, {"m_calm"}, {"m_boss", "m_calm"}});
    // One inner list per wave, one value per slot, with 0 for a dead enemy. Waves 0 and 1 have
    // nobody left, so the fight begins at wave 2, whose first slot still has 55.
    info->EnemyRemainHp = {{0, 0}, {0}, {55, 0}};
    InitFight(info, FightType::Gve, "gve1", "cb1");
    EXPECT_EQ(Fight().WaveIndex, 2);
    EXPECT_EQ(Fight().WaveEnemies()[0]->Health(), 55);
    EXPECT_EQ(Fight().WaveEnemies()[0]->SkillLevel(), 7) << "the co-op stage's challenge battle";
    EXPECT_EQ(Fight().GetUserWin(), std::nullopt);

    // Every wave dead: the fight stands past its last wave, with nothing to index, and is won.
    auto dead = Waves({{"m_calm"}, {"m_calm"}});
    dead->EnemyRemainHp = {{0}, {0}};
    InitFight(dead, FightType::Gve, "gve1", "cb1");
    // Two waves have the indices 0 and 1, so 2 is one past the end, and WaveEnemies must answer
    // that index with an empty list.
    EXPECT_EQ(Fight().WaveIndex, 2);
    EXPECT_TRUE(Fight().WaveEnemies().empty());
    EXPECT_TRUE(Fight().WaveClean());
    EXPECT_EQ(Fight().GetUserWin(), std::optional<bool>(true));
}

TEST_F(FightInit, TitanGetsItsWeakPointAndLeftHealthAfterTheWaveDraws) {
    LoadFight(kSeed);
    auto info = Waves({{"m_titan"}});
    info->TitanLeftHp = 77;
    InitFight(info, FightType::Titan);
    BattleRandom reference(kSeed);
    // Skips the shuffle key of the single enemy; the weak point is the draw after it.
    reference.Next();
    EXPECT_EQ(WaveEnemy(0, 0).WeakPointIndex, reference.Next(1, 6));
    // By its formula a level 3 titan would have 100 x 3 = 300 health; the left health of 77
    // overrides that.
    EXPECT_EQ(WaveEnemy(0, 0).Health(), 77);
}

TEST_F(FightInit, StageAndLordSkillsOfTheStage) {
    // Stages must be added before LoadFight, which turns the collected rows into the Stage table.
    AddStage(
        "s_skills", Json::parse(R"([{"stage_skill": "x", "turns": 2, "stage_skill_type": 2},
                             {"stage_skill": "y", "turns": 3, "stage_skill_type": 2},
                             {"stage_skill": "z", "turns": 0, "stage_skill_type": 1}])"),
        Json::parse(R"([{"stage_skill": "l0", "turns": 0}, {"stage_skill": "l1", "turns": 4, "first_turns": 1}])"));
    AddStage("s_idle_lord", Json::array(), Json::parse(R"([{"stage_skill": "l0", "turns": 0}])"));
    LoadFight();
    InitFight(Waves({{"m_calm"}}), FightType::Pve, "s_skills");
    const FightData& fight = Fight();
    ASSERT_TRUE(fight.StageSkills);
    ASSERT_EQ(fight.StageSkills->size(), 3u);
    EXPECT_EQ(fight.TierBreakStageSkill, (*fight.StageSkills)[1]) << "the last TierBreak";
    // A stage skill with turns 0 is kept, unlike the lord skill with turns 0 below.
    EXPECT_EQ((*fight.StageSkills)[2]->TotalTurns, 0);
    ASSERT_TRUE(fight.LordStageSkills);
    ASSERT_EQ(fight.LordStageSkills->size(), 1u) << "turns 0 dropped";
    EXPECT_EQ(fight.LordStageSkill, fight.LordStageSkills->front());
    // The first countdown comes from first_turns and the full cycle from turns, so l1 starts at 1
    // of 4.
    EXPECT_EQ(fight.LordStageSkill->Turns, 1);
    EXPECT_EQ(fight.LordStageSkill->TotalTurns, 4);

    InitFight(Waves({{"m_calm"}}), FightType::Pve, "s_idle_lord");
    EXPECT_FALSE(Fight().StageSkills);
    EXPECT_EQ(Fight().TierBreakStageSkill, nullptr);
    // The stage has a lord skill entry, but it is dropped for its turns of 0, which leaves a list
    // that exists and is empty. With no stage skill entries there is no list at all.
    ASSERT_TRUE(Fight().LordStageSkills);
    EXPECT_TRUE(Fight().LordStageSkills->empty());
    EXPECT_EQ(Fight().LordStageSkill, nullptr);
}

TEST_F(FightInit, OutcomeRules) {
    LoadFight();
    // The flags are applied after Init to the second of two waves; an empty expected value means
    // the fight is still undecided.
    struct Case {
        const char* name;
        bool lastWaveDead, heroesDead, heroRevives, enemyRevives, noHeroes;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"going on", false, false, false, false, false, std::nullopt},
        {"last wave cleared", true, false, false, false, false, true},
        {"cleared while every hero died", true, true, false, false, false, true},
        {"all heroes dead", false, true, false, false, false, false},
        {"a dead hero who will revive", false, true, true, false, false, std::nullopt},
        {"a dead enemy who will revive", true, false, false, true, false, std::nullopt},
        {"no heroes at all", false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        // The null entry is an empty hero slot and must not count as a living hero: once h_red is
        // dead, the fight is lost.
        FightData::HeroInfoList heroes{HeroSnapshot("h_red"), nullptr};
        if (c.noHeroes) heroes = {nullptr, nullptr};
        InitFight(Waves({{"m_calm"}, {"m_calm", "m_calm"}}), FightType::Pve, "s1", "md_normal", heroes);
        FightData& fight = Fight();
        // Without heroes an undecided outcome cannot be expected, even in the first wave.
        if (!c.noHeroes) {
            EXPECT_EQ(fight.GetUserWin(), std::nullopt) << c.name << ": first wave";
        }
        fight.WaveIndex = 1;
        if (c.lastWaveDead) KillWave(1);
        // One enemy due to revive is enough to keep the wave from being clean, although both have
        // 0 health.
        if (c.enemyRevives) fight.Enemies[1][1]->WillRevive = 1;
        if (c.heroesDead) fight.Heroes[0]->SetHealth(0);
        if (c.heroRevives) fight.Heroes[0]->WillRevive = 1;
        EXPECT_EQ(fight.GetUserWin(), c.expected) << c.name;
        EXPECT_EQ(fight.WaveClean(), c.lastWaveDead && !c.enemyRevives) << c.name;
    }
}

TEST_F(FightInit, StarsOfACampaignFight) {
    auto& mode = Mode("md_stars", GdsEnumStageMode::Easy);
    // The first condition in the list is worth 4, the second 2 and the third 1. A Variable of 0
    // allows no dead hero and no revive.
    for (auto [condition, variable] :
         {std::pair{GdsEnumStarCondition::StageClear, 0}, std::pair{GdsEnumStarCondition::HeroDiedNum, 0},
          std::pair{GdsEnumStarCondition::ReviveTimes, 0}}) {
        auto star = std::make_shared<StarsConfig>();
        star->EnumStarCondition = condition;
        star->Variable = variable;
        mode.StarsConfigList.push_back(star);
    }
    LoadFight();
    InitFight(Waves({{"m_calm"}}), FightType::Pve, "s1", "md_stars");
    FightData& fight = Fight();
    EXPECT_EQ(fight.GetStars(), 2 | 1) << "not cleared yet";
    KillWave(0);
    EXPECT_EQ(fight.GetStars(), 7);
    fight.Heroes[0]->SetHealth(0);
    EXPECT_EQ(fight.GetStars(), 5) << "satisfied, failed, satisfied";
    AbstractBattleCommand::BattleData().ReviveNumber = 1;
    EXPECT_EQ(fight.GetStars(), 4);
    // The mode still has its three conditions here, so the zero comes from the fight type alone.
    fight.FightType = FightType::Romance;
    EXPECT_EQ(fight.GetStars(), 0) << "only campaign fights have stars";
    fight.FightType = FightType::Pve;
    fight.ModesDataId = "md_normal";
    EXPECT_EQ(fight.GetStars(), 0) << "no conditions";

    StarsConfig deaths;
    deaths.EnumStarCondition = GdsEnumStarCondition::DeadTimes;
    deaths.Variable = 1;
    // The hero has died once so far, which a limit of 1 allows.
    EXPECT_TRUE(fight.StarConfigIsSatisfied(deaths));
    // Bringing the same hero back and killing it again counts as another death.
    fight.Heroes[0]->SetHealth(10);
    fight.Heroes[0]->SetHealth(0);
    EXPECT_FALSE(fight.StarConfigIsSatisfied(deaths)) << "two deaths";
    StarsConfig unknown;
    unknown.EnumStarCondition = static_cast<GdsEnumStarCondition>(9);
    EXPECT_THROW(fight.StarConfigIsSatisfied(unknown), ArgumentOutOfRangeException);
}

TEST_F(FightInit, DefeatedEnemiesCountedByIdOverAllWaves) {
    LoadFight();
    InitFight(Waves({{"m_calm", "m_normal", "m_calm"}, {"m_calm", "m_boss"}}), FightType::Pve);
    EXPECT_TRUE(FightData::GetDefeatEnemyInfos().empty());
    KillWave(0);
    // The calm monster of the second wave stays alive, so m_calm ends at 2 although three were
    // placed.
    WaveEnemy(1, 1).SetHealth(0);
    const auto killed = FightData::GetDefeatEnemyInfos();
    ASSERT_EQ(killed.size(), 3u);
    EXPECT_EQ(*killed.get("m_calm"), 2);
    EXPECT_EQ(*killed.get("m_normal"), 1);
    EXPECT_EQ(*killed.get("m_boss"), 1);
    EXPECT_EQ(killed.begin()->first, "m_calm") << "in wave and slot order";
}

TEST_F(FightInit, EnemyNeighboursComeFromTheWaveFormation) {
    LoadFight();
    InitFight(Waves({{"m_calm", "m_calm", "m_calm"}}), FightType::Pve);
    const auto& wave = Fight().WaveEnemies();
    BattleSkill skill(BattleSkillType::Normal, Fight().Heroes[0], nullptr, -1);

    // Formation f3: p0 - p1 - p2.
    BattleSkill::UnitList near;
    skill.AddNearbyTarget(wave[0], wave, near);
    // The list holds the neighbours, not the unit they were asked for.
    EXPECT_EQ(near, BattleSkill::UnitList{wave[1]});
    near.clear();
    skill.AddNearbyTarget(wave[1], wave, near);
    EXPECT_EQ(near, (BattleSkill::UnitList{wave[0], wave[2]}));

    // The linked search extends a list that already holds its start unit.
    BattleSkill::UnitList chain{wave[0]};
    skill.AddLinkedNearbyTarget(wave[0], wave, chain);
    EXPECT_EQ(chain, (BattleSkill::UnitList{wave[0], wave[1], wave[2]})) << "p2 through p1";
    wave[1]->SetHealth(0);
    chain = {wave[0]};
    // The unit on p2 is still alive, but p2 touches p1 alone, so with p1 dead the search cannot
    // reach it.
    skill.AddLinkedNearbyTarget(wave[0], wave, chain);
    EXPECT_EQ(chain, BattleSkill::UnitList{wave[0]}) << "a dead link breaks the chain";
}

TEST_F(FightInit, CopyForTheSearchSharesRecordsAndRepairsUnits) {
    AddStage("s_lord", Json::parse(R"([{"stage_skill": "x", "turns": 2, "stage_skill_type": 2}])"),
             Json::parse(R"([{"stage_skill": "l1", "turns": 4, "first_turns": 1}])"));
    LoadFight();
    InitFight(Waves({{"m_calm", "m_normal"}}), FightType::Pve, "s_lord");
    const FightData& source = Fight();
    // The copy is made in three steps whose order matters: a plain copy, a deep clone through one
    // context, then ProcessAfterClone with the source.
    FightData copy = source;
    Foundation::CloneContext context;
    context.Deep(copy);
    copy.ProcessAfterClone(source);

    ASSERT_NE(copy.Heroes[0], source.Heroes[0]);
    EXPECT_EQ(copy.Heroes[0]->Id, "h_red");
    EXPECT_EQ(copy.Heroes[0]->ManaSetting, source.Heroes[0]->ManaSetting);
    ASSERT_NE(copy.Enemies[0][1], source.Enemies[0][1]);
    EXPECT_EQ(static_cast<Enemy&>(*copy.Enemies[0][1]).FormationPos, WaveEnemy(0, 1).FormationPos);
    // Killing the copied enemy must leave the source untouched, or trying moves on a copy would
    // change the real fight.
    copy.Enemies[0][1]->SetHealth(0);
    EXPECT_GT(source.Enemies[0][1]->Health(), 0);

    ASSERT_TRUE(copy.LordStageSkills);
    EXPECT_NE(copy.LordStageSkill, source.LordStageSkill);
    // The lord skill is reachable directly and through the list. Both paths must lead to the same
    // clone, or a countdown on one would not show in the other.
    EXPECT_EQ(copy.LordStageSkill, copy.LordStageSkills->front()) << "one copy per skill";
    EXPECT_EQ(copy.TierBreakStageSkill, copy.StageSkills->front());
    EXPECT_EQ(copy.TierBreakStageSkill->GdsData, source.TierBreakStageSkill->GdsData);
    EXPECT_EQ(copy.StageEnemyInfo, source.StageEnemyInfo);
}

}  // namespace
