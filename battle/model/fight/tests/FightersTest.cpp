/*
 * Builds single heroes, enemies and minions from small records and checks the values they derive
 * and how their turns run. Most enemies come from MonsterEnemy without a wave around them, so
 * tests of stage tuning set the fight's type and mode by hand beforehand. Tests in which a unit
 * really attacks run InitFight first, because the attack needs opponents. Records are added before
 * LoadFight, as the units look them up in the loaded tables.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/fight/tests/FightTestSupport.h"
#include "battle/model/units/Minion.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/skills/GdsMinion.h"

namespace {

using fighttest::FightFixture;

class Fighters : public FightFixture {};

TEST_F(Fighters, EnemySpanCoversHalfColumnsAroundItsPosition) {
    struct Case {
        const char* monster;
        int32_t width;
        int32_t startX, endX;
    };
    // X 6 is the border of columns 2 and 3; width 4 covers both, width 3 only half of column 2.
    for (const Case& c : {Case{"m_boss", 4, 4, 7}, Case{"m_rare", 3, 5, 7}, Case{"m_normal", 2, 5, 6}}) {
        LoadFight();
        const auto enemy = MonsterEnemy(c.monster, "p_x6");
        // The expected values fit a start of X minus half the width, rounded down, and an
        // inclusive end. Width 3 at X 6 gives 6 - 1 = 5 to 7; width 4 gives 6 - 2 = 4 to 7.
        EXPECT_EQ(enemy->StartX, c.startX) << c.monster;
        EXPECT_EQ(enemy->EndX, c.endX) << c.monster;
        EXPECT_EQ(enemy->Y, 1);
        EXPECT_EQ(enemy->EndX - enemy->StartX + 1, c.width);
        // Called by hand so that each round loads its tables afresh; the test framework calls it
        // once more at the end, so it has to bear being run again.
        TearDown();
    }
}

TEST_F(Fighters, StartTurnByMonsterTypeAndManaSpeed) {
    LoadFight();
    // Big boss, titan, rare titan and battle hero gain mana but are exempt from the extra turn.
    // m_calm is a normal monster without mana gain and so shows the other reason to stay at 2.
    struct Case {
        const char* monster;
        int32_t expected;
    };
    // Base start turn 2: most mana-gaining monsters wait one turn more.
    for (const Case& c : {Case{"m_normal", 3}, Case{"m_rare", 3}, Case{"m_boss", 3}, Case{"m_calm", 2},
                          Case{"m_big", 2}, Case{"m_titan", 2}, Case{"m_rare_titan", 2}, Case{"m_battle_hero", 2}})
        EXPECT_EQ(MonsterEnemy(c.monster, "p0", 2)->Turn(), c.expected) << c.monster;
}

TEST_F(Fighters, MonsterStatsFromLevelFormulasAndMissingRecords) {
    LoadFight();
    const auto enemy = MonsterEnemy("m_normal", "p0", 0, 4);
    EXPECT_EQ(enemy->BaseHealth(), 400);
    EXPECT_EQ(enemy->Health(), 400);
    EXPECT_EQ(enemy->BaseAttack(), 40);
    EXPECT_EQ(enemy->BaseDefence(), 20);
    EXPECT_EQ(enemy->BaseAccuracy(), 9000);
    EXPECT_EQ(enemy->BaseDodge(), 300);
    EXPECT_EQ(enemy->ManaSetting->ManaHurt, 2) << "enemies use the arena mana setting";
    EXPECT_TRUE(enemy->IsEnemy());
    EXPECT_NE(enemy->GdsMonster(), nullptr);
    EXPECT_EQ(enemy->GdsHero(), nullptr);
    // A GUID written with its hyphens has 36 characters.
    EXPECT_EQ(enemy->Guid.size(), 36u);

    EXPECT_THROW(MonsterEnemy("m_normal", "nowhere"), KeyNotFoundException);
    EXPECT_THROW(MonsterEnemy("nobody"), KeyNotFoundException);
    // The id is valid here, so the error comes from the empty EnemyInfo and has a different type
    // from the failed lookups above.
    EXPECT_THROW(Enemy("m_normal", std::make_shared<EnemyInfo>()), ArgumentException) << "neither hero nor monster";
}

TEST_F(Fighters, StageTuningScalesMonstersInSinglePrecision) {
    modes["md_normal"].MonsterExtraAtk = 15000;
    modes["md_normal"].BossExtraDef = 20000;
    // The player is never put in the group "other", so this rate must not show in any result
    // below.
    modes["md_normal"].AbGroup.insert_or_assign("other", 5000);
    // A trap for the Easy mode: its monster multiplier must be ignored there.
    modes["md_easy"].MonsterExtraHp = 30000;
    modes["md_easy"].AbGroup.insert_or_assign("default", 20000);
    LoadFight();
    FightData& fight = Fight();
    fight.FightType = FightType::Pve;
    fight.ModesDataId = "md_normal";

    // 16777217 x 10000 / 10000 is 16777218 in single precision (double would keep 16777217).
    EXPECT_EQ(MonsterEnemy("m_huge")->BaseHealth(), 16777218);
    EXPECT_EQ(MonsterEnemy("m_huge")->Health(), 16777218);
    const auto normal = MonsterEnemy("m_normal");
    EXPECT_EQ(normal->BaseAttack(), 45) << "30 x 1.5";
    EXPECT_EQ(MonsterEnemy("m_boss")->BaseDefence(), 30) << "the boss multipliers";
    EXPECT_EQ(MonsterEnemy("m_big")->BaseDefence(), 15) << "big bosses are not tuned";

    // Not the Normal mode: only the A/B rate of the player's group, on all three stats.
    fight.ModesDataId = "md_easy";
    fight.AbGroups = {"default"};
    const auto grouped = MonsterEnemy("m_normal");
    // 300 x 2 from the group rate alone; applying the mode's health multiplier as well would give
    // 1800.
    EXPECT_EQ(grouped->BaseHealth(), 600);
    EXPECT_EQ(grouped->BaseAttack(), 60);
    EXPECT_EQ(grouped->BaseDefence(), 30);
    fight.FightType = FightType::Romance;
    fight.ModesDataId = "md_normal";
    EXPECT_EQ(MonsterEnemy("m_normal")->BaseAttack(), 45) << "the group 'other' is not the player's";
}

TEST_F(Fighters, WorldBossMonstersStartWithFixedHealth) {
    LoadFight();
    // The fight type has to be set before the monster is built, since its health is settled in
    // construction.
    Fight().FightType = FightType::WorldBoss;
    const auto enemy = MonsterEnemy("m_titan");
    EXPECT_EQ(enemy->BaseHealth(), Enemy::WorldBossHealth);
    EXPECT_EQ(enemy->Health(), Enemy::WorldBossHealth);
    // The attack still follows the level formula, 10 x 3; the fixed value replaces health alone.
    EXPECT_EQ(enemy->BaseAttack(), 30);
}

TEST_F(Fighters, HeroFromSnapshotAndSpecialRule) {
    AddHero("h_wei", ElementEnum::Purple, RealmEnum::Wei);
    LoadFight();
    const auto hero = std::make_shared<Fight::Hero>(FightFixture::HeroSnapshot("h_wei"), nullptr);
    EXPECT_EQ(hero->BaseHealth(), 1000);
    EXPECT_EQ(hero->Health(), 1000);
    EXPECT_EQ(hero->BaseAttack(), 100);
    EXPECT_EQ(hero->BaseDefence(), 50);
    EXPECT_EQ(hero->SkillLevel(), 2);
    EXPECT_EQ(hero->Level, 10);
    EXPECT_EQ(hero->SpecialRuleBoostValue, 1);
    EXPECT_EQ(hero->AttackBonus(), 0);
    EXPECT_FALSE(hero->IsEnemy());
    EXPECT_EQ(hero->DoAttack(), nullptr) << "no full mana";

    struct Case {
        int32_t element, elementValue, realm, realmValue;
        int32_t boost;
        int64_t bonus;
    };
    const int32_t purple = static_cast<int32_t>(ElementEnum::Purple);
    const int32_t wei = static_cast<int32_t>(RealmEnum::Wei);
    // Matching element and realm values multiply, 2 x 3 = 6, and the bonus is 10000 for each
    // point, 60000. In the other two cases the 5 and the 4 belong to a realm or element the hero
    // does not have, so the boost stays 1, and a boost of 1 brings no bonus.
    for (const Case& c : {Case{purple, 2, wei, 3, 6, 60000}, Case{purple, 1, 0, 5, 1, 0}, Case{0, 4, wei, 1, 1, 0}}) {
        auto rule = std::make_shared<SpecialRuleConfig>();
        rule->SpecialRule = "b-attack_bonus";
        rule->SpecialElement = static_cast<ElementEnum>(c.element);
        rule->SpecialElementValue = c.elementValue;
        rule->SpecialRealm = static_cast<RealmEnum>(c.realm);
        rule->SpecialRealmValue = c.realmValue;
        // The rule must be in the fight before the hero is built, because the hero takes its boost
        // from there.
        Fight().SpecialRuleConfig = rule;
        const auto ruled = std::make_shared<Fight::Hero>(FightFixture::HeroSnapshot("h_wei"), nullptr);
        EXPECT_EQ(ruled->SpecialRuleBoostValue, c.boost);
        EXPECT_EQ(ruled->AttackBonus(), c.bonus);
        EXPECT_EQ(ruled->Attack(), 100 + c.bonus);
    }
    EXPECT_THROW(Fight::Hero(FightFixture::HeroSnapshot("nobody"), nullptr), KeyNotFoundException);
}

TEST_F(Fighters, EnemyAttacksAtTurnZeroAndRestartsItsTurns) {
    LoadFight();
    InitFight(Waves({{"m_calm"}}), FightType::Pve);
    auto& enemy = static_cast<Enemy&>(*Fight().WaveEnemies()[0]);
    enemy.SetTurn(2);
    // An attack that is not yet due leaves the turn as it was. A minion differs: its DoAttack does
    // the counting down itself.
    EXPECT_EQ(enemy.DoAttack(), nullptr);
    EXPECT_EQ(enemy.Turn(), 2);

    enemy.SetTurn(0);
    const auto result = enemy.DoAttack();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(enemy.Turn(), 2) << "the record's waiting turns";
    ASSERT_TRUE(result->NormalAttackResults);
    ASSERT_EQ(result->NormalAttackResults->size(), 1u);
    // Either hero is a valid target, so the test does not depend on the random choice.
    const auto target = (*result->NormalAttackResults)[0]->ActionBattleUnit;
    EXPECT_TRUE(target == Fight().Heroes[0] || target == Fight().Heroes[1]);
}

// Heroes and enemies keep their record's element, mana and waiting turn in the unit: each reads what its record
// says, and so do its copy and a unit of another record assigned from it.
TEST_F(Fighters, UnitsKeepTheirRecordsFixedValuesThroughCopies) {
    // Its 60 and 4 differ from the 0 and 2 of the fixture's monsters, so a value left over from
    // the wrong record would show.
    GdsMonster purple = Fighter<GdsMonster>("m_purple", ElementEnum::Purple, 60, 4);
    purple.Type = GdsEnumMonsterType::Normal;
    purple.ManaSetting = purple.ArenaManaSetting = "mana";
    purple.Attributes = "mon_attrs";
    Add("Monster", purple);
    AddHero("h_wei", ElementEnum::Yellow, RealmEnum::Wei);
    LoadFight();
    const std::vector<std::shared_ptr<BattleUnit>> units{
        MonsterEnemy("m_purple"),
        MonsterEnemy("m_normal"),
        std::make_shared<Enemy>(
            "h_wei", std::make_shared<EnemyInfo>(1, 0, "p1", nullptr, FightFixture::HeroSnapshot("h_wei"), nullptr)),
        std::make_shared<Fight::Hero>(FightFixture::HeroSnapshot("h_red"), nullptr),
        std::make_shared<Fight::Hero>(FightFixture::HeroSnapshot("h_blue"), nullptr),
    };
    // Each unit's record by its own lookup, and a unit of the same kind on another record to assign into.
    const auto expectRecords = [](BattleUnit& unit, const GdsAbstractFighter& record, const std::string& label) {
        EXPECT_EQ(unit.Element(), record.Element) << label;
        EXPECT_EQ(unit.BaseMana(), record.MaxMana) << label;
        unit.SetMana(unit.MaxMana());
        // A record without mana can never count as full, even though current and maximum mana are
        // equal at 0.
        EXPECT_EQ(unit.IsManaFull(), record.MaxMana != 0) << label;
        // A negative turn makes the unit fall back to its waiting turn, which is how that value
        // becomes visible here.
        unit.SetTurn(-1);
        EXPECT_EQ(unit.Turn(), record.WaitingTurn) << label;
    };
    for (size_t i = 0; i < units.size(); ++i) {
        const GdsAbstractFighter& record = *units[i]->GdsAbstractFighter();
        const std::string label = units[i]->Id;
        expectRecords(*units[i], record, label);
        expectRecords(*units[i]->CloneObject(), record, label + " copied");
        // Pairs units of one kind: the enemies 0, 1, 2 go round as 1, 2, 0, and the heroes 3 and 4
        // swap, since 7 - 3 = 4.
        const std::shared_ptr<BattleUnit>& other = units[i < 3 ? (i + 1) % 3 : 7 - i];
        // If both had the same element, the check after the assignment could pass without anything
        // being assigned.
        ASSERT_NE(other->Element(), units[i]->Element()) << label;
        // Assigning into a clone leaves the other unit intact for its own round.
        const std::shared_ptr<BattleUnit> target = other->CloneObject();
        ASSERT_TRUE(target->AssignCopyOf(*units[i])) << label;
        expectRecords(*target, record, label + " assigned");
    }
}

TEST_F(Fighters, MinionTakesOwnerStatsAndCountsDownItsTurns) {
    GdsMinion gds;
    gds.Id = "imp";
    gds.HpRate = 5000;
    gds.AttackRate = 2500;
    gds.SkillId = "no_such_skill";
    gds.SkillTurns = 2;
    gds.IsNormalAttack = true;
    LoadFight();
    InitFight(Waves({{"m_calm"}}), FightType::Pve);
    auto owner = Fight().Heroes[0];
    owner->SetBaseHealth(1001);
    // The record is handed over directly and is in no table. The minion goes on reading it, so gds
    // must outlive it.
    const auto shared = std::make_shared<Minion>(*owner, gds, nullptr);
    Minion& minion = *shared;
    EXPECT_EQ(minion.Health(), 500) << "1001 x 5000 / 10000, truncated";
    EXPECT_EQ(minion.BaseAttack(), 25);
    // An unknown skill id leaves the skill null, where an unknown hero or monster id throws.
    EXPECT_EQ(minion.GdsSkill(), nullptr);
    EXPECT_EQ(minion.Turn(), 2);

    // Turn 2, 1: counting down, and a normal attack each time; at 0 a new cycle, no skill to cast.
    const auto& enemy = Fight().WaveEnemies()[0];
    const int64_t health = enemy->Health();
    // Three calls cover a full cycle: 2 to 1, 1 to 0, and from 0 back to the SkillTurns of 2.
    for (int32_t expected : {1, 0, 2}) {
        const auto result = minion.DoAttack();
        EXPECT_EQ(minion.Turn(), expected);
        ASSERT_NE(result, nullptr);
    }
    EXPECT_LT(enemy->Health(), health);

    // A silenced owner at turn 0: the minion restarts its cycle (it has no fighter record to wait by).
    gds.IsNormalAttack = false;
    minion.SetTurn(0);
    owner->SetItem("silence", 1);
    EXPECT_EQ(minion.DoAttack(), nullptr);
    EXPECT_EQ(minion.Turn(), 2);
}

}  // namespace
