/*
 * Checks how a battle unit turns troop, equipment and talent records into the bonuses and skill
 * lists it fights with. A test adds its records through the fixture's helpers, calls Load, and
 * then creates units, which read the records in the constructor (troops) or in an Init call
 * (equipment and talents). The player's own state, such as a troop level, the worn pieces or a
 * talent code, is passed in beside the tables and decides which of their values count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/units/tests/UnitTestSupport.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/readers/UnitRecordLayouts.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/units/GdsTalent.h"
#include "gamedata/units/GdsTroop.h"
#include "net/records/EquipmentInfo.h"
#include "net/records/TroopInfo.h"

namespace {

using unittest::TestUnit;

// Records refer to each other by id: the troop names "troop_attr", a suit names its pieces and
// enchants, the tree names its points. An id changed in one helper therefore has to change
// wherever another record or a test uses it.
class BattleUnitBonuses : public unittest::UnitFixture {
protected:
    // Adds the "b-" prefix in one place, so the helpers can pass bare names: "eq_attack_bonus"
    // becomes "b-eq_attack_bonus".
    static std::shared_ptr<UnifiedAttr> Attr(const std::string& name) { return UnifiedAttr::Create("b-" + name); }

    // Passing Attack as the second attribute makes the record name Attack twice, which is how the
    // duplicate test gets its bad data.
    void AddTroop(GdsEnumTroopAttr second = GdsEnumTroopAttr::HealBonus) {
        GdsTroopAttributes attributes;
        attributes.Id = "troop_attr";
        // The troop's level is the index into these values, and a boost is the value divided by
        // 100: level 2 reads 250 and 7, giving 2.5 and 0.07. With three values, level 2 is the
        // highest that works.
        for (auto [attr, values] : {std::pair{GdsEnumTroopAttr::Attack, std::vector<int32_t>{0, 150, 250}},
                                    std::pair{second, std::vector<int32_t>{0, 5, 7}}}) {
            auto item = std::make_shared<AttributeItem>();
            item->GdsEnumTroopAttr = attr;
            item->AttrValues = values;
            attributes.Attr.push_back(item);
        }
        Add("TroopAttributes", attributes);
        GdsTroop troop;
        troop.Id = "troop_1";
        troop.Attributes = "troop_attr";
        Add("Troop", troop);
    }

    // Pieces "sword" and "helm" of suit "suit_a" (effects at 2 and 4 pieces), "ring" of suit "suit_b" (at 2).
    void AddEquipment() {
        // The values are indexed by the enhance level of the worn piece, starting at 0: a sword at
        // level 2 adds 30, a helm at level 0 adds 5.
        auto piece = [&](const std::string& id, const std::string& attr, std::vector<int32_t> values) {
            GdsEquipment equipment;
            equipment.Id = id;
            auto a = std::make_shared<EquipmentAttr>();
            a->Attr = Attr(attr);
            a->AscentAttrPreferValue = std::move(values);
            equipment.EquipAttr.push_back(a);
            Add("Equipment", equipment);
        };
        piece("sword", "eq_attack_bonus", {10, 20, 30});
        piece("helm", "eq_defence_bonus", {5, 6, 7});
        piece("ring", "talent_health_change_bonus", {100, 200});
        // The formula may use the percentage stored with the worn piece, which counts in
        // hundredths: "100*percentage" with 50 gives 50. A plain number such as "7" gives 7 even
        // when the percentage is 0.
        auto enchant = [&](const std::string& id, const std::string& attr, const std::string& formula,
                           const std::string& skill) {
            GdsEquipmentBuff buff;
            buff.Id = id;
            buff.EquipmentBuffAttr = Attr(attr);
            buff.VariableFormula = formula;
            buff.RelatedSkillEffects = skill;
            Add("EquipmentBuff", buff);
        };
        enchant("crit_roll", "eq_critical_bonus", "100*percentage", "");
        enchant("dodge_skill", "eq_dodge_bonus", "7", "skill_dodge");
        enchant("suit_two", "attack_bonus", "11", "skill_suit_two");
        // The two effects that must stay out of the first worn set are far larger than the 11 of
        // "suit_two", so one applied by mistake would be plain in the attack bonus.
        enchant("suit_four", "attack_bonus", "1000", "");
        enchant("ring_two", "attack_bonus", "5000", "");
        auto suit = [&](const std::string& id, std::vector<std::string> pieces,
                        std::vector<std::pair<int32_t, std::vector<std::string>>> effects) {
            GdsEquipmentSuit s;
            s.Id = id;
            s.SuitPartEquipmentDict = std::move(pieces);
            // The key is the number of worn pieces at which the effect starts, not a position in a
            // list.
            for (auto& [count, buffs] : effects) {
                auto effect = std::make_shared<PartsEffect>();
                effect->PartsEffectList = buffs;
                s.PartsEffectDict.insert_or_assign(count, effect);
            }
            Add("EquipmentSuit", s);
        };
        suit("suit_a", {"sword", "helm"}, {{2, {"suit_two"}}, {4, {"suit_four"}}});
        suit("suit_b", {"ring"}, {{2, {"ring_two"}}});
    }

    // Tree "tree_1": level 0 offers p_left / p_right, level 1 p_a / p_b, level 2 p_deep alone.
    void AddTalents() {
        // A point can carry several attributes but one skill at most, and an empty skill means it
        // grants none.
        auto point = [&](const std::string& id, std::vector<std::pair<std::string, int32_t>> attrs,
                         const std::string& skill) {
            GdsTalentPoint p;
            p.Id = id;
            for (const auto& [name, num] : attrs) {
                auto a = std::make_shared<TalentPointAttr>();
                a->Attr = Attr(name);
                a->Num = num;
                p.ExtraAttr.push_back(a);
            }
            p.ExtraSkill = skill;
            Add("TalentPoint", p);
        };
        point("p_left", {{"talent_attack_bonus", 10}}, "skill_left");
        point("p_right", {{"talent_attack_bonus", 20}}, "");
        point("p_a", {{"talent_defence_bonus", 3}, {"talent_health_change_bonus", 40}}, "");
        point("p_b", {{"talent_defence_bonus", 4}}, "skill_b");
        point("p_deep", {{"talent_critical_bonus", 1}}, "");
        GdsTalentTree tree;
        tree.Id = "tree_1";
        // The order here is the meaning of a talent code: the digit's place picks the level, the
        // digit picks the point within it.
        for (std::vector<std::string> points :
             {std::vector<std::string>{"p_left", "p_right"}, std::vector<std::string>{"p_a", "p_b"},
              std::vector<std::string>{"p_deep"}}) {
            auto level = std::make_shared<TalentTreeLevel>();
            level->TalentPoints = points;
            tree.Tree.push_back(level);
        }
        Add("TalentTree", tree);
    }

    static EquipmentInfo Worn(const std::string& baseId, int32_t level,
                              std::vector<std::pair<std::string, int32_t>> enchants = {}) {
        EquipmentInfo info;
        info.BaseId = baseId;
        info.Level = level;
        for (const auto& [id, percentage] : enchants) {
            info.Enchants.emplace_back(id, percentage);
            // The size is read before the push, so the keys run 0, 1, 2 and match the positions in
            // Enchants.
            info.EnchantKeys.push_back(static_cast<int32_t>(info.EnchantKeys.size()));
        }
        return info;
    }
};

TEST_F(BattleUnitBonuses, ATroopGivesItsLevelsValuesAsBoosts) {
    AddTroop();
    Load();
    TroopInfo troop("troop_1", 2);
    TestUnit unit(unittest::kHeroId, true, false, &troop);
    EXPECT_DOUBLE_EQ(unit.GetTroopAttributeBoost(GdsEnumTroopAttr::Attack), 2.5);
    EXPECT_DOUBLE_EQ(unit.GetTroopAttributeBoost(GdsEnumTroopAttr::HealBonus), 0.07);
    // The record has no Defence entry, and asking for it gives zero instead of failing.
    EXPECT_DOUBLE_EQ(unit.GetTroopAttributeBoost(GdsEnumTroopAttr::Defence), 0.0);
    // An empty snapshot and no troop give no boosts.
    TroopInfo empty("", 0);
    EXPECT_DOUBLE_EQ(TestUnit(unittest::kHeroId, true, false, &empty).GetTroopAttributeBoost(GdsEnumTroopAttr::Attack),
                     0.0);
    // A level beyond the table fails.
    TroopInfo tooHigh("troop_1", 3);
    EXPECT_ANY_THROW(TestUnit(unittest::kHeroId, true, false, &tooHigh));
}

// The duplicate is found while the unit is being constructed, so the try block has to hold the
// constructor and nothing else that could throw the same exception.
TEST_F(BattleUnitBonuses, ATroopAttributeNamedTwiceIsRefused) {
    AddTroop(GdsEnumTroopAttr::Attack);
    Load();
    TroopInfo troop("troop_1", 2);
    try {
        TestUnit unit(unittest::kHeroId, true, false, &troop);
        FAIL() << "a repeated troop attribute must not keep one value silently";
    } catch (const ArgumentException& error) {
        // Checks just the fixed start of the message and leaves open how the key itself is
        // printed.
        EXPECT_NE(std::string(error.what()).find("An item with the same key has already been added. Key: "),
                  std::string::npos);
    }
}

TEST_F(BattleUnitBonuses, TheElementsExtraBaseAttackAndDefence) {
    Load();
    auto hero = Hero();        // yellow
    auto monster = Monster();  // red
    // Both units carry all four items with different values, so reading the wrong colour or mixing
    // up attack and defence gives a wrong number instead of a lucky match.
    for (auto* unit : {hero.get(), monster.get()}) {
        unit->SetItem("yellow_hero_attack_bonus", 11);
        unit->SetItem("red_hero_attack_bonus", 22);
        unit->SetItem("yellow_hero_defence_bonus", 33);
        unit->SetItem("red_hero_defence_bonus", 44);
    }
    EXPECT_EQ(hero->GetElementExtraBaseAttackBonus(), 11);
    EXPECT_EQ(hero->GetElementExtraBaseDefenceBonus(), 33);
    EXPECT_EQ(monster->GetElementExtraBaseAttackBonus(), 22);
    EXPECT_EQ(monster->GetElementExtraBaseDefenceBonus(), 44);
}

TEST_F(BattleUnitBonuses, EquipmentAddsItsLevelValuesEnchantsAndTheSuitThresholdsReached) {
    AddEquipment();
    Load();
    auto unit = Hero();
    // A null list and an empty list are both valid input and leave the bonuses at zero.
    unit->InitEquipmentData(nullptr);
    std::vector<EquipmentInfo> none;
    unit->InitEquipmentData(&none);
    EXPECT_EQ(unit->EquipmentAttackBonus, 0);
    EXPECT_EQ(unit->AttackBonus(), 0);

    // Two pieces of suit A and one of suit B: only A's two-piece effect applies.
    std::vector<EquipmentInfo> worn{Worn("sword", 2, {{"crit_roll", 50}, {"dodge_skill", 0}}), Worn("ring", 1),
                                    Worn("helm", 0)};
    // Levels index each piece's own values: the sword at 2 gives 30, the ring at 1 gives 200, the
    // helm at 0 gives 5.
    unit->InitEquipmentData(&worn);
    EXPECT_EQ(unit->EquipmentAttackBonus, 30);
    EXPECT_EQ(unit->EquipmentDefenceBonus, 5);
    EXPECT_EQ(unit->EquipmentCriticalBonus, 50);  // 100 x 0.5
    EXPECT_EQ(unit->EquipmentDodgeBonus, 7);
    // Sword and helm make two pieces of "suit_a", which brings in the 11. The single ring stays
    // below its threshold of two, so its 5000 is absent.
    EXPECT_EQ(unit->AttackBonus(), 11);
    EXPECT_EQ(unit->Attack(), 111);
    // The ring's heal bonus goes through the indexer's add: health bonus (0) + 200.
    EXPECT_EQ(unit->TalentHealthChangeBonus, 200);
    // Enchant skills come before suit skills. "crit_roll" has no skill and leaves no empty entry
    // behind.
    EXPECT_EQ(unit->EquipmentSkillList, (std::vector<std::string>{"skill_dodge", "skill_suit_two"}));

    // Four pieces of suit A reach both thresholds.
    auto full = Hero();
    // Pieces are counted as worn, not by distinct id: two swords and two helms make four although
    // the suit lists just two ids.
    std::vector<EquipmentInfo> four{Worn("sword", 0), Worn("helm", 0), Worn("sword", 0), Worn("helm", 0)};
    full->InitEquipmentData(&four);
    // Reaching the higher threshold keeps the lower effect, so the sum is 11 + 1000.
    EXPECT_EQ(full->AttackBonus(), 1011);
    EXPECT_EQ(full->EquipmentSkillList, (std::vector<std::string>{"skill_suit_two"}));

    // An enhance level beyond the piece's values fails.
    std::vector<EquipmentInfo> tooHigh{Worn("sword", 3)};
    // The sword has values for levels 0 to 2, so level 3 is the first one out of range.
    EXPECT_THROW(Hero()->InitEquipmentData(&tooHigh), ArgumentOutOfRangeException);
}

// The walk goes through the code from the left, adds the attributes of each chosen point and stops
// at a 2. An empty skill does not clear one found earlier: in "00" the second point has no skill,
// so "skill_left" remains.
TEST_F(BattleUnitBonuses, TalentsAddEachChosenLevelUpToTheFirstUnsetOne) {
    AddTalents();
    Load();
    struct Case {
        std::string code;
        int64_t attack, defence, healChange, critical;
        std::vector<std::string> skills;
    };
    const Case cases[] = {
        // Level 0 takes the first point, level 1 the second; the 2 ends the walk.
        {"012", 10, 4, 0, 0, {"skill_b"}},
        // Any digit other than 0 takes the second point; the deeper skill replaces the shallower one.
        {"100", 20, 3, 40, 1, {}},
        {"00", 10, 3, 40, 0, {"skill_left"}},
        {"2", 0, 0, 0, 0, {}},
        {"", 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto unit = Hero();
        // Set to zero because a heal attribute is added on top of the health bonus; this way the
        // expected 40 is the point's own value.
        unit->TalentHealthBonus = 0;
        unit->InitTalentData(c.code);
        EXPECT_EQ(unit->Talent, c.code);
        EXPECT_EQ(unit->TalentAttackBonus, c.attack);
        EXPECT_EQ(unit->TalentDefenceBonus, c.defence);
        EXPECT_EQ(unit->TalentHealthChangeBonus, c.healChange);
        EXPECT_EQ(unit->TalentCriticalBonus, c.critical);
        EXPECT_EQ(unit->TalentSkillList, c.skills);
    }

    // A heal add starts from the health bonus.
    auto unit = Hero();
    // With 500 in place, the 40 from "p_a" ends as 500 + 40 = 540, so the health bonus must be set
    // before the talents are read.
    unit->TalentHealthBonus = 500;
    unit->InitTalentData(std::string("00"));
    EXPECT_EQ(unit->TalentHealthChangeBonus, 540);
    // A code deeper than the tree, or with a letter, fails.
    EXPECT_THROW(Hero()->InitTalentData(std::string("0000")), ArgumentOutOfRangeException);
    // The first digit is valid here, so the failure comes from reading the letter on the second
    // level.
    EXPECT_THROW(Hero()->InitTalentData(std::string("0x")), FormatException);
    // Monsters read their own record's tree.
    auto monster = Monster();
    monster->InitTalentData(std::string("1"));
    EXPECT_EQ(monster->TalentAttackBonus, 20);
}

}  // namespace
