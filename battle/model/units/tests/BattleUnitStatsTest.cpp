/*
 * Checks the stat arithmetic, access by name, side queries, item targeting, copying and record
 * lookup of battle units. Tests call Load() before they create units, and changes made to the
 * tables with Add or clear are followed by Load() before the new records are read. Tests about
 * sides, items and copies also fill Fight(), the battle state that the units and the static calls
 * work from. Expected numbers are worked out on a scale of 10000, so a boost of 2500 adds a
 * quarter and a boost of -5000 halves.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/units/Minion.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/model/units/tests/UnitTestSupport.h"
#include "foundation/CloneContext.h"
#include "gamedata/skills/GdsMinion.h"
#include "gamedata/skills/GdsSkillEffectItem.h"

namespace {

using unittest::TestUnit;

// gtest builds a new object of this class for each TEST_F, so members of the fixture start afresh
// and no test may rely on units made by another.
class BattleUnitStats : public unittest::UnitFixture {};

// Every name the indexer knows, with whether it writes.
struct AttrName {
    // Passed as it stands to Item and SetItem, and used as the trace label when a row fails.
    const char* Name;
    // True when a write through SetItem shows in a field or a later read. The base values differ
    // here: attack, defence and critical are read-only by name, while dodge and accuracy can be
    // written.
    bool Writes;
};
// The rows are applied in order to one unit, so a write stays in force for the rows below it.
// Health and mana come before the rows that raise their maximums, and the derived stats come
// before the boosts and bonuses that feed them.
const std::vector<AttrName> kAttrNames = {
    {"health", true},
    {"mana", true},
    {"turns", true},
    {"attack", false},
    {"defence", false},
    {"accuracy", false},
    {"dodge", false},
    {"critical", false},
    {"base_attack", false},
    {"base_defence", false},
    {"base_critical", false},
    {"base_dodge", true},
    {"base_accuracy", true},
    {"attack_boost", true},
    {"attack_bonus", true},
    {"normal_attack_boost", true},
    {"pawn_atk_boost", true},
    {"skill_atk_boost", true},
    {"skill_dmg_final", true},
    {"mana_boost", true},
    {"defence_boost", true},
    {"defence_bonus", true},
    {"accuracy_boost", true},
    {"accuracy_bonus", true},
    {"dodge_boost", true},
    {"dodge_bonus", true},
    {"critical_boost", true},
    {"critical_bonus", true},
    {"max_health_bonus", true},
    {"max_health_boost", true},
    {"max_mana_limit_bonus", true},
    {"red_defence_bonus", true},
    {"yellow_defence_bonus", true},
    {"purple_defence_bonus", true},
    {"blue_defence_bonus", true},
    {"green_defence_bonus", true},
    {"skill_defence_bonus", true},
    {"silence", true},
    {"stop_mana_generation", true},
    {"will_revive", true},
    {"forbidden_revive", true},
    {"final_take_damage_ratio", true},
    {"trigger_talent_protect", true},
    {"trigger_talent_companion", true},
    {"eq_attack_bonus", true},
    {"eq_attack_boost", true},
    {"eq_defence_bonus", true},
    {"eq_defence_boost", true},
    {"eq_health_bonus", true},
    {"eq_health_boost", true},
    {"eq_accuracy_bonus", true},
    {"eq_dodge_bonus", true},
    {"eq_critical_bonus", true},
    {"eq_mana_bonus", true},
    {"yellow_hero_attack_bonus", true},
    {"purple_hero_attack_bonus", true},
    {"red_hero_attack_bonus", true},
    {"blue_hero_attack_bonus", true},
    {"green_hero_attack_bonus", true},
    {"yellow_hero_defence_bonus", true},
    {"purple_hero_defence_bonus", true},
    {"red_hero_defence_bonus", true},
    {"blue_hero_defence_bonus", true},
    {"green_hero_defence_bonus", true},
    {"hp_healed_boost", true},
    {"hp_heals_boost", true},
    {"hp_absorb", true},
    {"hp_recover", true},
    {"talent_health_bonus", true},
    {"talent_attack_bonus", true},
    {"talent_defence_bonus", true},
    {"talent_dodge_bonus", true},
    {"talent_mana_change_bonus", true},
    {"talent_critical_bonus", true},
    {"talent_health_change_bonus", true},
};

// The normal, pawn and skill attacks scale the finished attack, with its bonus and rounding, by
// their own boost. The caps are taken from the base attack instead, so a large boost or bonus can
// push the attack itself past them, as 1250 against 1200 shows.
TEST_F(BattleUnitStats, AttackIsScaledBoundedAndCappedByTheBaseAttack) {
    Load();
    // Inputs come first, then the expected results. Every column is an int64_t filled by position,
    // so two swapped numbers in a row would still compile.
    struct Case {
        int64_t base, boost, bonus, normalBoost, pawnBoost, skillBoost;
        int64_t attack, normal, pawn, skill;
    };
    // In the third row 1000 x (10000 - 20000) / 10000 is -1000, which is raised to 1. The normal
    // attack then scales that 1 by -10000 / 10000 and ends at -1. In the fourth row a normal boost
    // of -10000 multiplies by zero, which leaves the other three attacks at 1000.
    const Case cases[] = {
        // ceiling(1000 x 12000 / 10000 + 50) = 1250; normal min(1375, 12000 x 1000 / 10000 = 1200).
        {1000, 2000, 50, 1000, 0, 0, 1250, 1200, 1250, 1250},
        // The pawn cap is 15000 x 1000 / 10000 = 1500; the skill attack has no cap.
        {1000, 2000, 50, 0, 5000, 5000, 1250, 1200, 1500, 1875},
        // A negative scaled attack is raised to 1; the skill and pawn attacks stay at least 1, the normal attack
        // has no lower bound.
        {1000, -20000, 0, -20000, -20000, -20000, 1, -1, 1, 1},
        {1000, 0, 0, -10000, 0, 0, 1000, 0, 1000, 1000},
        // ceiling(333 x 10001 / 10000 + 0) = ceiling(333.0333) = 334.
        {333, 1, 0, 0, 0, 0, 334, 334, 334, 334},
    };
    for (const Case& c : cases) {
        // The label joins base and boost in one number: 1000 and 2000 print as 1000002000.
        SCOPED_TRACE(c.base * 1000000 + c.boost);
        auto unit = Hero();
        unit->SetBaseAttack(c.base);
        unit->SetAttackBoost(c.boost);
        unit->SetAttackBonus(c.bonus);
        unit->SetNormalAttackBoost(c.normalBoost);
        unit->SetPawnAttackBoost(c.pawnBoost);
        unit->SetSkillAttackBoost(c.skillBoost);
        EXPECT_EQ(unit->Attack(), c.attack);
        EXPECT_EQ(unit->NormalAttack(), c.normal);
        EXPECT_EQ(unit->AttackForPawn(), c.pawn);
        EXPECT_EQ(unit->AttackForSkill(), c.skill);
        // Reading by name must give the same bounded, rounded value as the getter, not the base
        // attack.
        EXPECT_EQ(unit->Item("attack"), c.attack);
    }
}

TEST_F(BattleUnitStats, DerivedStatsFollowTheirComponentsAndPostTheirChange) {
    Load();
    auto hero = Hero(1000, 100, 400);
    std::vector<std::string> posted;
    // Handlers are registered before the first setter so that no change is missed. The name is
    // captured by value because the loop variable is gone when the handler runs; the list is
    // captured by reference so that all handlers append to the same one.
    for (const char* name : {"Attack", "Defence", "Accuracy", "Dodge", "Critical", "MaxMana", "MaxHealth"})
        hero->RegisterAttrEvent(name, [&posted, name](BaseModelObject*, int64_t from, int64_t to) {
            posted.push_back(std::string(name) + ":" + std::to_string(from) + ">" + std::to_string(to));
        });
    hero->SetDefenceBoost(2500);  // 400 x 1.25 = 500
    hero->SetDefenceBonus(-20);   // 480
    // Each setter recalculates at once, so the dodge is seen at 300 before the boost halves it:
    // 300 x 5000 / 10000 = 150. Setting both and recalculating once would post a single event.
    hero->SetBaseDodge(300);
    hero->SetDodgeBoost(-5000);  // 150
    hero->SetBaseCritical(1000);
    hero->SetCriticalBonus(5);      // 1005
    hero->SetMaxManaBonus(20);      // 100 + 20
    hero->SetMaxHealthBonus(200);   // 1000 + 200
    hero->SetMaxHealthBoost(5000);  // triggers, but is not part of the maximum
    hero->SetAttackBonus(0);        // unchanged: no event
    // The whole list is compared, so order and repeats count, and a stray Attack or Accuracy event
    // would fail the test too.
    EXPECT_EQ(posted, (std::vector<std::string>{"Defence:400>500", "Defence:500>480", "Dodge:0>300", "Dodge:300>150",
                                                "Critical:0>1000", "Critical:1000>1005",
                                                // the setter posts, then the recalculation again
                                                "MaxMana:100>120", "MaxMana:100>120", "MaxHealth:1000>1200"}));
    EXPECT_EQ(hero->Item("defence"), 480);
    EXPECT_EQ(hero->MaxMana(), 120);
    EXPECT_EQ(hero->MaxHealth(), 1200);
    // The boost is stored and can be read back although the maximum stayed at 1200. Applied like
    // the other boosts it would have given 1000 x 1.5 + 200 = 1700.
    EXPECT_EQ(hero->Item("max_health_boost"), 5000);
}

TEST_F(BattleUnitStats, AHerosAccuracyNeverFallsBelowTheMinimumAndAnEnemysDoes) {
    Load();
    auto hero = Hero();
    auto monster = Monster();
    // Both units get the same boost, so the side is what separates the results: half of 10000 is
    // 5000, which the monster keeps and the hero has raised to 9000.
    for (auto* unit : {hero.get(), monster.get()}) unit->SetAccuracyBoost(-5000);
    EXPECT_EQ(hero->Accuracy(), 9000);
    EXPECT_EQ(monster->Accuracy(), 5000);
    // The bonus is added to the scaled 5000, not to the raised 9000: 5000 + 5000 = 10000, where
    // the other order would make 14000.
    hero->SetAccuracyBonus(5000);
    EXPECT_EQ(hero->Accuracy(), 10000);
}

TEST_F(BattleUnitStats, TheIndexerReadsAndWritesExactlyItsNames) {
    Load();
    // Health starts at 100000 and the maximum mana is 100, so the 77 written to each row fits
    // under both limits and comes back unclamped.
    auto unit = Hero(100000, 100, 50);
    size_t readable = 0, writable = 0;
    for (const AttrName& attr : kAttrNames) {
        SCOPED_TRACE(attr.Name);
        // Read just before the write, because earlier rows have already changed the unit and a
        // value taken before the loop could be out of date.
        const int64_t before = unit->Item(attr.Name);
        unit->SetItem(attr.Name, 77);
        const int64_t after = unit->Item(attr.Name);
        ++readable;
        if (std::string(attr.Name) == "talent_health_change_bonus") {
            // Reads the health bonus (77, written just before) but stores into the heal bonus.
            EXPECT_EQ(after, unit->TalentHealthBonus);
            EXPECT_EQ(unit->TalentHealthChangeBonus, 77);
            ++writable;
        } else if (attr.Writes) {
            // This also proves that the name is known, since an unknown name would read 0.
            EXPECT_EQ(after, 77);
            ++writable;
        } else {
            EXPECT_EQ(after, before);
        }
    }
    // These totals are fixed by hand: adding a row to the table means raising the first, and the
    // second as well if the row writes.
    EXPECT_EQ(readable, 75u);
    EXPECT_EQ(writable, 67u);

    // Names match exactly; an unknown name reads 0 and writes nothing.
    EXPECT_EQ(unit->Item("Health"), 0);
    EXPECT_EQ(unit->Item("no_such_attr"), 0);
    unit->SetItem("no_such_attr", 5);
    unit->SetItem("base_attack", 9999);
    // Still the attack passed to Hero(): neither the 77 from the loop nor the 9999 reached it.
    EXPECT_EQ(unit->BaseAttack(), 100);
    // Int members keep the low 32 bits.
    unit->SetItem("will_revive", (int64_t{1} << 32) + 3);
    // The value written is 4294967299, and dropping the part above 32 bits leaves 3.
    EXPECT_EQ(unit->WillRevive, 3);
    unit->SetItem("turns", (int64_t{1} << 32) + 4);
    EXPECT_EQ(unit->Turn(), 4);
    // Writing mana clamps to the maximum, which "max_mana_limit_bonus" raised to 100 + 77.
    unit->SetItem("mana", 200000);
    EXPECT_EQ(unit->MaxMana(), 177);
    EXPECT_EQ(unit->Mana(), 177);
}

TEST_F(BattleUnitStats, ATalentHealAddThroughTheIndexerStartsFromTheHealthBonus) {
    Load();
    auto unit = Hero();
    unit->TalentHealthBonus = 300;
    unit->SetItem("talent_health_change_bonus", 300 + 0);
    // Both fields hold 300 here, so the sum of 340 does not show which one was read. The last
    // check does: the name still reads 300 after 340 was stored.
    unit->SetItem("talent_health_change_bonus", unit->Item("talent_health_change_bonus") + 40);
    EXPECT_EQ(unit->TalentHealthChangeBonus, 340);
    EXPECT_EQ(unit->Item("talent_health_change_bonus"), 300);
}

TEST_F(BattleUnitStats, SidesAndCountsComeFromTheFight) {
    Load();
    auto h1 = Hero(), h2 = Hero();
    auto e1 = Monster(), e2 = Monster();
    h2->SetHealth(0);
    e2->IsShareAttack = true;
    // The lists mix living, dead and empty slots, because the queries below treat the three
    // differently.
    Fight().Heroes = {h1, nullptr, h2, nullptr, nullptr};
    Fight().Enemies = {{Monster()}, {e1, e2, nullptr}};
    Fight().WaveIndex = 1;

    // Only h1 counts as living, which leaves h2 and three empty slots as the four dead.
    EXPECT_EQ(h1->AlliesCount(), 1);
    EXPECT_EQ(h1->AlliesDeadCount(), 4);  // empty slots count as dead
    EXPECT_EQ(e1->AlliesCount(), 2);
    EXPECT_EQ(e1->AlliesDeadCount(), 1);
    EXPECT_EQ(h1->Opponents(), (std::vector<std::shared_ptr<BattleUnit>>{e1, e2}));
    EXPECT_EQ(h1->AllOpponets().size(), 3u);
    // The dead h2 is still listed, while the empty slots are left out. Callers that need living
    // targets must check health themselves.
    EXPECT_EQ(e1->Opponents(), (std::vector<std::shared_ptr<BattleUnit>>{h1, h2}));
    EXPECT_EQ(h1->Selves(), (std::vector<std::shared_ptr<BattleUnit>>{h1, h2}));
    EXPECT_EQ(e1->ShareAttackSelves(), (std::vector<std::shared_ptr<BattleUnit>>{e2}));
    // A null first unit is accepted and counts as being on the hero's side.
    EXPECT_TRUE(BattleUnit::IsSameSide(nullptr, *h1));
    EXPECT_FALSE(BattleUnit::IsSameSide(e1.get(), *h1));
    EXPECT_TRUE(BattleUnit::IsSameSide(e1.get(), *e2));
    // The attacker's shortcuts read the fight each time: the heroes and the current wave's enemies.
    EXPECT_EQ(&Attacker::Heroes(), &Fight().Heroes);
    // Unlike Opponents, this list keeps the empty slot, so its users must expect null entries.
    EXPECT_EQ(Attacker::Enemies(), (std::vector<std::shared_ptr<BattleUnit>>{e1, e2, nullptr}));
    Fight().WaveIndex = 0;
    EXPECT_EQ(Attacker::Enemies().size(), 1u);
}

// Effects are tried in order, and one that settles nothing passes the question to the next. The
// dictionary key is the slot number given to CanUseItemToTarget.
TEST_F(BattleUnitStats, AnItemIsUsableOnTheUnitsItsFirstDecidingEffectAllows) {
    auto effect = [](const char* id, SkillEffectObject count, TargetCondition condition = TargetCondition::Alive) {
        GdsSkillEffectItem e;
        e.Id = id;
        e.TargetCount = count;
        e.TargetCondition = condition;
        return e;
    };
    const GdsSkillEffectItem caster = effect("fx_caster", SkillEffectObject::Caster);
    const GdsSkillEffectItem deadEnemy = effect("fx_dead_enemy", SkillEffectObject::Target, TargetCondition::Dead);
    const GdsSkillEffectItem ownSide = effect("fx_own", SkillEffectObject::SelvesAll, TargetCondition::HpNotFull);
    const GdsSkillEffectItem colour = effect("fx_colour", SkillEffectObject::All, TargetCondition::SameColorWithCaster);
    const GdsSkillEffectItem board = effect("fx_board", SkillEffectObject::Board);
    const GdsSkillEffectItem linked = effect("fx_links", SkillEffectObject::TargetAndLinks);
    // No branch handles the value 9. The same target kind with the Alive condition settles nothing
    // and raises no error, so the condition alone causes the exception expected for slot 6.
    const GdsSkillEffectItem badCondition =
        effect("fx_bad", SkillEffectObject::Caster, static_cast<TargetCondition>(9));
    Load();

    auto living = Monster();
    auto dead = Monster();
    dead->SetHealth(0);
    auto deadHero = Hero();
    deadHero->SetHealth(0);
    auto hurtHero = Hero();
    hurtHero->SetHealth(500);
    auto slot = [](std::vector<const GdsSkillEffectItem*> effects) {
        ItemInfo item;
        item.Id = "item";
        // The item holds plain pointers to the effects declared above, so those must live until
        // the last call that uses the slot.
        item.GdsSkillEffects = std::move(effects);
        return item;
    };
    Fight().ItemInfoDic.insert_or_assign(0, slot({&caster, &deadEnemy}));
    Fight().ItemInfoDic.insert_or_assign(1, slot({&ownSide}));
    Fight().ItemInfoDic.insert_or_assign(2, slot({&colour}));
    Fight().ItemInfoDic.insert_or_assign(3, slot({&caster, &board}));
    Fight().ItemInfoDic.insert_or_assign(4, slot({&caster}));
    Fight().ItemInfoDic.insert_or_assign(5, slot({&linked}));
    Fight().ItemInfoDic.insert_or_assign(6, slot({&badCondition}));

    // The caster effect in front settles nothing, so the second effect decides and asks for a dead
    // enemy.
    EXPECT_TRUE(BattleUnit::CanUseItemToTarget(0, dead.get()));
    EXPECT_FALSE(BattleUnit::CanUseItemToTarget(0, living.get()));
    // The hero is dead as the condition asks, but a Target effect does not accept a unit of the
    // hero side.
    EXPECT_FALSE(BattleUnit::CanUseItemToTarget(0, deadHero.get()));
    EXPECT_TRUE(BattleUnit::CanUseItemToTarget(1, hurtHero.get()));
    // A health of 0 is also not full, yet the dead hero is refused: this condition needs a living
    // unit.
    EXPECT_FALSE(BattleUnit::CanUseItemToTarget(1, deadHero.get()));
    EXPECT_FALSE(BattleUnit::CanUseItemToTarget(2, living.get()));  // a colour filter is no condition
    // A board effect needs no particular unit, so even a dead hero is accepted.
    EXPECT_TRUE(BattleUnit::CanUseItemToTarget(3, deadHero.get()));
    EXPECT_TRUE(BattleUnit::CanUseItemToTarget(4, deadHero.get()));  // nothing decided
    EXPECT_FALSE(BattleUnit::CanUseItemToTarget(9, living.get()));   // no such slot
    EXPECT_FALSE(BattleUnit::CanUseItemToTarget(0, nullptr));
    try {
        BattleUnit::CanUseItemToTarget(5, living.get());
        // Reached only when the call returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "not implements TargetCount:TargetAndLinks");
    }
    try {
        BattleUnit::CanUseItemToTarget(6, living.get());
        ADD_FAILURE() << "no error";
    } catch (const NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "not implement");
    }
}

TEST_F(BattleUnitStats, ADeepCopyCarriesTheStateButNoHandlersAndRecalculatesItself) {
    GdsMinion gds;
    gds.Id = "minion_1";
    // On the scale of 10000 this gives the minion half of its owner's 1000 health, so 500.
    gds.HpRate = 5000;
    gds.AttackRate = 10000;
    Load();
    auto hero = Hero(1000, 200, 50);
    auto enemy = Monster();
    hero->SetAttackBoost(5000);
    hero->SetMana(40);
    hero->Guid = "guid-1";
    hero->Talent = "01";
    hero->EquipmentSkillList = {"eq_skill"};
    // A null entry is enough to make the list non-empty, so the empty list in the copy shows that
    // it was not carried over.
    hero->TalentBuffList.push_back(nullptr);
    hero->CurrentRoundNormalAttackTargets.push_back(enemy);
    TargetEffectResult effects(nullptr);
    hero->AddMinion(gds, hero, effects);
    int sourceHandlerCalls = 0;
    hero->ChangeHealthEvent.Add(
        BattleUnitEvent<AttackEventArgs>::BattleUnitEventHandle(&sourceHandlerCalls, &sourceHandlerCalls,
                                                                [&](BaseModelObject*, AttackEventArgs& args) {
                                                                    ++sourceHandlerCalls;
                                                                    // Sets the damage to nothing, so if the copy ran
                                                                    // this handler its health would stay at 1000 as well
                                                                    // as the counter rising.
                                                                    args.Delta = 0;
                                                                }),
        0);
    Fight().Heroes = {hero};
    Fight().Enemies = {{enemy}};

    Foundation::CloneContext context;
    // This copies only the pointers; Deep then replaces them in place with new units, leaving the
    // fight's own list untouched.
    std::vector<std::shared_ptr<BattleUnit>> heroes = Fight().Heroes;
    context.Deep(heroes);
    std::vector<std::vector<std::shared_ptr<BattleUnit>>> enemies = Fight().Enemies;
    // The same context must serve both sides. It remembers what it has copied, so the hero's
    // target and the entry in this list become one new enemy rather than two.
    context.Deep(enemies);
    auto copy = std::static_pointer_cast<TestUnit>(heroes[0]);
    // Runs after both sides have been copied, and on the copy with its source as the argument.
    copy->ProcessAfterClone(*hero);

    ASSERT_NE(copy, hero);
    EXPECT_EQ(copy->Attack(), 300);
    EXPECT_EQ(copy->Mana(), 40);
    EXPECT_EQ(copy->Guid, "guid-1");
    EXPECT_EQ(copy->Talent, "01");
    EXPECT_EQ(copy->EquipmentSkillList, hero->EquipmentSkillList);
    EXPECT_TRUE(copy->TalentBuffList.empty());
    EXPECT_TRUE(copy->ChangeHealthEvent.Delegates().empty());
    // The copy's minion and target list point into the copy.
    ASSERT_EQ(copy->Minions.size(), 1u);
    EXPECT_NE(copy->Minions[0], hero->Minions[0]);
    EXPECT_EQ(copy->Minions[0]->Owner, copy.get());
    ASSERT_EQ(copy->CurrentRoundNormalAttackTargets.size(), 1u);
    // The target list holds weak pointers, so the copied enemy stays reachable only while
    // something else, here the enemies list, owns it.
    EXPECT_EQ(copy->CurrentRoundNormalAttackTargets[0].lock(), enemies[0][0]);

    // Damage in the copy runs without the source's handler and lands on the copy (the minion absorbs first).
    copy->ChangeHealth(-600, nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(sourceHandlerCalls, 0);
    // The minion takes 500 of the 600 damage and the remaining 100 reaches the copy: 1000 - 100 =
    // 900.
    EXPECT_EQ(copy->Health(), 900);
    EXPECT_EQ(hero->Health(), 1000);
    EXPECT_EQ(hero->Minions.size(), 1u);

    // The copied recalculation wiring acts on the copy, not on the source.
    copy->SetAttackBonus(10);
    // The attack of 200 x 1.5 = 300 gains the bonus of 10. The source is then changed in turn, to
    // show that neither unit recalculates the other.
    EXPECT_EQ(copy->Attack(), 310);
    EXPECT_EQ(hero->Attack(), 300);
    hero->SetAttackBonus(20);
    EXPECT_EQ(hero->Attack(), 320);
    EXPECT_EQ(copy->Attack(), 310);
}

// The looked-up record is kept while the id is the same: an id of the same length that differs in one byte,
// at either end or within, is another record, whatever the id's length.
TEST_F(BattleUnitStats, TheFighterRecordFollowsAnIdThatDiffersInOneByte) {
    std::vector<std::pair<std::string, std::string>> pairs;
    // The lengths run from very short ids to 24 characters, which is beyond the buffer that common
    // standard libraries keep inside a string object.
    for (const size_t length : {2, 4, 6, 8, 12, 16, 24}) {
        const std::string id(length, 'a');
        // For length 4 the partners of "aaaa" are "baaa", "aaba" and "aaab". For length 2 the
        // middle and the end are the same place, so that pair occurs twice.
        for (const size_t at : {size_t{0}, length / 2, length - 1}) {
            std::string other = id;
            other[at] = 'b';
            pairs.emplace_back(id, other);
        }
    }
    for (const auto& [id, other] : pairs) {
        // The same id is added once for each position, with equal values each time, so it does not
        // matter which of the repeated records is used.
        Add("Hero", Fighter<GdsHero>(id.c_str(), ElementEnum::Blue, 50, 1));
        Add("Hero", Fighter<GdsHero>(other.c_str(), ElementEnum::Green, 60, 1));
    }
    Load();
    auto unit = Hero();
    for (const auto& [id, other] : pairs) {
        SCOPED_TRACE(other);
        unit->Id = id;
        EXPECT_EQ(unit->Element(), ElementEnum::Blue);
        unit->Id = other;
        EXPECT_EQ(unit->Element(), ElementEnum::Green);
        // Going back to the first id checks that the record is looked up again in this direction
        // too, this time through the mana: 50 here, 60 for the other.
        unit->Id = id;
        EXPECT_EQ(unit->BaseMana(), 50);
    }
}

// The fighter record is looked up once, then follows the unit's id and kind, and a reload of the tables: a unit
// kept across a reload reads the new record, and fails as before once its record is gone.
TEST_F(BattleUnitStats, TheFighterRecordFollowsTheIdTheKindAndAReload) {
    Add("Hero", Fighter<GdsHero>("hero_b", ElementEnum::Blue, 50, 1));
    Load();
    auto unit = Hero();
    EXPECT_EQ(unit->Element(), ElementEnum::Yellow);
    EXPECT_EQ(unit->BaseMana(), 100);
    unit->Id = "hero_b";
    EXPECT_EQ(unit->Element(), ElementEnum::Blue);
    EXPECT_EQ(unit->BaseMana(), 50);
    // Kind and id are changed together with no read in between, because hero_b was added to the
    // hero table and the record is searched by both.
    unit->IsHero = false;
    unit->Id = unittest::kMonsterId;
    EXPECT_EQ(unit->Element(), ElementEnum::Red);
    unit->IsHero = true;
    unit->Id = unittest::kHeroId;
    EXPECT_EQ(unit->Element(), ElementEnum::Yellow);
    // Copied after the unit has looked up its record, so the copy is also checked for a record
    // that is out of date after the reload.
    const auto copy = std::make_shared<TestUnit>(*unit);

    Add("Hero", Fighter<GdsHero>(unittest::kHeroId, ElementEnum::Purple, 100, 3));
    Load();
    EXPECT_EQ(unit->Element(), ElementEnum::Purple);
    EXPECT_EQ(copy->Element(), ElementEnum::Purple);

    // The units stay alive while their table is emptied. The next read must fail with the missing
    // id rather than return the Purple record found before.
    tables["Hero"].clear();
    Load();
    try {
        unit->Element();
        ADD_FAILURE() << "a record the reloaded table lacks was found";
    } catch (const KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "not found data with Id:hero_y");
    }
}

}  // namespace
