/*
 * Checks that the presentation mirror of a battle unit copies the model at construction, stays as
 * it was until told otherwise, and announces changes through a static event. The fixture loads
 * buff rows and installs a fight. The tests then change real units, build mirrors from them, and
 * compare fields, buff lists and raised events. Model changes reach an existing mirror through a
 * BuffChangeData built from the unit, so the order of model edit, snapshot and mirror update
 * matters. The last test puts items into the fight and asks the static usability check about
 * hand-set mirrors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/presentation/BattleBuffModelViewObject.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "testsupport/SkillRows.h"

namespace {

using battletest::AttributeEffectRow;

// Every attribute change raised while it lives, as "name:guid".
struct AttrRecorder {
    // Declared before the subscription, so it exists before the callback can fire and is destroyed
    // after the subscription is gone.
    std::vector<std::string> raised;
    // The callback captures this, so a recorder has to stay where it was created; a copy's
    // callback would still write into the original.
    Event<const std::string&, const std::string&>::Subscription subscription =
        BattleUnitModelViewObject::AttrValueChangeEvent.Subscribe(
            [this](const std::string& name, const std::string& guid) { raised.push_back(name + ":" + guid); });
};

class BattleUnitModelViewObjectTest : public battletest::BattleSetupFixture {
protected:
    // The effect row goes in with the buffs that name it, and all rows are added before Load,
    // which in turn comes before the fight is installed.
    void SetUp() override {
        Add("SkillEffectItem", AttributeEffectRow("fx_mark", "defence", "1", SkillEffectObject::Caster));
        // Each buff of its own cover type, so that none merges into another.
        for (const char* id : {"buff_a", "buff_b", "buff_c", "buff_stage"})
            Add("BattleBuff", testsupport::skillrows::BuffRow({.id = id, .effects = {"fx_mark"}, .cover = id}));
        Load();
        Install(Param(4242, battletest::OneWave()));
    }
    // The event is static and outlives each test's mirrors, so it is reset here to keep listeners
    // from leaking into the next test.
    void TearDown() override { BattleUnitModelViewObject::ResetStaticFields(); }

    // Returns the same object that was handed to the unit, so a test can go on editing the live
    // buff after a mirror has been built from it.
    static std::shared_ptr<BattleBuff> GiveBuff(BattleUnit& unit, const char* id, BattleSkillType type,
                                                int32_t turns = 3) {
        auto buff = std::make_shared<BattleBuff>(type, id, turns, nullptr);
        // Set before AddBuff so that a mirror's TotalTurn starts equal to the turns given, for
        // example 5 for buff_b in the first test.
        buff->TotalTurns = turns;
        unit.AddBuff(std::make_shared<NewAttackResult>(), buff);
        return buff;
    }

    // Keeps list order, so comparing the result checks the order of the buffs as well as their
    // presence.
    static std::vector<std::string> Ids(const BattleUnitModelViewObject::BuffMirrorList& buffs) {
        std::vector<std::string> ids;
        for (const auto& buff : buffs) ids.push_back(buff->BaseId);
        return ids;
    }
};

TEST_F(BattleUnitModelViewObjectTest, AMirrorCopiesAHeroAndAnEnemyWithTheirBuffs) {
    BattleUnit& hero = *Fight().Heroes[0];
    // The cast to a reference throws std::bad_cast if the unit is not an Enemy, which fails the
    // test before any enemy field is touched.
    auto& enemy = dynamic_cast<Enemy&>(*Fight().Enemies[0][1]);
    enemy.WeakPointIndex = 10;
    enemy.Stunned = true;
    // The two numbers reappear on the mirror as Resource 7 and OtherTreasureChest 2.
    enemy.AssignItems(7, 2);
    GiveBuff(enemy, "buff_a", BattleSkillType::Normal);
    GiveBuff(enemy, "buff_b", BattleSkillType::Normal, 5);
    GiveBuff(enemy, "buff_stage", BattleSkillType::Stage);
    // Mana is filled before the mirror is built, since IsManaFull below judges the values copied
    // at construction.
    hero.SetMana(hero.MaxMana());

    const BattleUnitModelViewObject h(hero);
    EXPECT_EQ(h.Guid, hero.Guid);
    EXPECT_EQ(h.BaseId, battletest::kRedHero);
    EXPECT_TRUE(h.IsHero);
    EXPECT_FALSE(h.IsEnemy);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer and a null would
    // crash the whole run.
    ASSERT_NE(h.GdsAbstractFighter, nullptr);
    EXPECT_EQ(h.GdsAbstractFighter->Id, battletest::kRedHero);
    ASSERT_NE(h.GdsSkill, nullptr);
    EXPECT_EQ(h.GdsSkill->Id, std::string("skill_") + battletest::kRedHero);
    EXPECT_EQ(h.Attack, hero.Attack());
    EXPECT_EQ(h.Defense, hero.Defence());
    EXPECT_EQ(h.BaseDefense, hero.BaseDefence());
    EXPECT_EQ(h.Health, hero.Health());
    EXPECT_EQ(h.MaxHealth, hero.MaxHealth());
    EXPECT_EQ(h.Accuracy, hero.Accuracy());
    EXPECT_EQ(h.Dodge, hero.Dodge());
    EXPECT_EQ(h.MaxMana(), hero.MaxMana());
    EXPECT_EQ(h.BaseMana, 100);
    EXPECT_EQ(h.Turns, hero.Turn());
    EXPECT_TRUE(h.IsManaFull());
    // Compares addresses: the mirror points at the unit's own premier list and holds no copy, so
    // that list has to outlive the mirror's use of it.
    EXPECT_EQ(h.PremierBuffs(), &hero.PremierBuffs);
    // A hero has no layout, loot, weak point or stun.
    EXPECT_EQ(std::vector<int32_t>({h.Index, h.StartX, h.EndX, h.Y, h.WeakPointIndex, h.Resource}),
              std::vector<int32_t>(6, 0));
    EXPECT_FALSE(h.Stunned);

    const BattleUnitModelViewObject e(enemy);
    EXPECT_TRUE(e.IsEnemy);
    EXPECT_FALSE(e.IsHero);
    EXPECT_EQ(e.GdsSkill, nullptr) << "a monster without an active skill";
    EXPECT_EQ(e.BaseMana, 0);
    EXPECT_FALSE(e.IsManaFull()) << "a unit without mana is never full, though Mana equals MaxMana";
    EXPECT_EQ(
        std::vector<int32_t>({e.Index, e.StartX, e.EndX, e.Y, e.WeakPointIndex, e.Resource, e.OtherTreasureChest}),
        std::vector<int32_t>({enemy.Index, enemy.StartX, enemy.EndX, enemy.Y, 10, 7, 2}));
    EXPECT_TRUE(e.Stunned);
    // The stage buff must be absent here although it was added to the same unit; it is expected in
    // StageBuffs only.
    ASSERT_EQ(Ids(e.BuffList), (std::vector<std::string>{"buff_a", "buff_b"}));
    EXPECT_EQ(Ids(e.StageBuffs), std::vector<std::string>{"buff_stage"});
    // Index 1 is buff_b, the one given 5 turns instead of the default 3, so a swapped or defaulted
    // value would show.
    const BattleBuffModelViewObject& b = *e.BuffList[1];
    EXPECT_EQ(b.TotalTurn, 5);
    EXPECT_EQ(b.LeftTurn, 5);
    EXPECT_TRUE(b.NeedShowNewAni);
    EXPECT_EQ(b.Target, &enemy);
    EXPECT_EQ(b.TargetMaxHP, enemy.MaxHealth());
    ASSERT_NE(b.GdsBattleBuff, nullptr);
    EXPECT_EQ(b.GdsBattleBuff->Id, "buff_b");
    // The size is asserted first because begin() of an empty container must not be dereferenced.
    ASSERT_EQ(b.PawnNumDic.size(), 5u);
    EXPECT_EQ(b.PawnNumDic.begin()->first, ElementEnum::Yellow);
}

TEST_F(BattleUnitModelViewObjectTest, FlagSettersRaiseTheirNamesByTheirOwnRules) {
    BattleUnitModelViewObject mirror(*Fight().Heroes[0]);
    const std::string guid = mirror.Guid;
    // Pairs the name an event should carry with the setter that raises it. The lambdas hold the
    // mirror by reference, so it must outlive the list.
    struct Flag {
        const char* name;
        std::function<void(bool)> set;
    };
    const std::vector<Flag> flags = {
        {"IsSilence", [&](bool v) { mirror.SetIsSilence(v); }},
        {"IsTaunt", [&](bool v) { mirror.SetIsTaunt(v); }},
        {"IsInProtectedByTaunt", [&](bool v) { mirror.SetIsInProtectedByTaunt(v); }},
        {"IsSelfExplosion", [&](bool v) { mirror.SetIsSelfExplosion(v); }},
        {"IsGhost", [&](bool v) { mirror.SetIsGhost(v); }},
        {"IsStopManaGeneration", [&](bool v) { mirror.SetIsStopManaGeneration(v); }},
    };
    for (const Flag& flag : flags) {
        // A fresh recorder per flag, so that the events of earlier flags do not count.
        AttrRecorder recorder;
        // Relies on every flag being false on a mirror of an untouched hero. Three calls follow,
        // false, true, true, and only the middle one changes the value, so one event is expected.
        flag.set(false);  // unchanged
        flag.set(true);
        flag.set(true);  // unchanged
        EXPECT_EQ(recorder.raised, std::vector<std::string>{std::string(flag.name) + ":" + guid}) << flag.name;
    }
    {
        AttrRecorder recorder;
        mirror.SetIsWillRevive(false);
        mirror.SetIsWillRevive(false);
        EXPECT_EQ(recorder.raised, std::vector<std::string>(2, "IsWillRevive:" + guid)) << "raised on every assignment";
    }
    {
        AttrRecorder recorder;
        // Writing the present value must stay silent, so the single event comes from the second
        // call, which raises the maximum by 1.
        mirror.SetMaxMana(mirror.MaxMana());
        mirror.SetMaxMana(mirror.MaxMana() + 1);
        EXPECT_EQ(recorder.raised, std::vector<std::string>{"MaxMana:" + guid});
    }
    {
        // Identity, not content: the same list object after a change raises nothing, an equal new one does.
        BattleUnitModelViewObject::PremierBuffList own = {
            std::make_shared<BattleBuff>(BattleSkillType::Premier, "buff_a", 3, nullptr)};
        // Assigned before the recorder exists, so that the event of this first change of list is
        // not recorded.
        mirror.SetPremierBuffs(&own);
        AttrRecorder recorder;
        // The list grows from one entry to two while its address stays the same, which the setter
        // is expected to treat as no change.
        own.push_back(own.front());
        mirror.SetPremierBuffs(&own);
        EXPECT_TRUE(recorder.raised.empty());
        // Equal content at another address, so a comparison by value would wrongly stay silent
        // here.
        const BattleUnitModelViewObject::PremierBuffList copy = own;
        mirror.SetPremierBuffs(&copy);
        EXPECT_EQ(recorder.raised, std::vector<std::string>{"PremierBuff:" + guid});
        // Both lists are locals of this block, so the mirror lets go of them before they are
        // destroyed and its pointer dangles.
        mirror.SetPremierBuffs(nullptr);
    }
    {
        AttrRecorder recorder;
        BattleUnitModelViewObject::ResetStaticFields();
        // The loop above left IsGhost true, so this is a real change that would raise an event if
        // the recorder were still subscribed.
        mirror.SetIsGhost(false);
        EXPECT_TRUE(recorder.raised.empty()) << "the reset drops every listener";
    }
}

TEST_F(BattleUnitModelViewObjectTest, ABuffChangeUpdatesSurvivorsInPlaceAndAppendsNewBuffs) {
    auto unit = Fight().Enemies[0][0];
    GiveBuff(*unit, "buff_a", BattleSkillType::Normal);
    auto b = GiveBuff(*unit, "buff_b", BattleSkillType::Normal, 4);
    // Set before the mirror is built, so 900 is the value it takes at creation, to be told apart
    // from the later 1.
    b->CasterMaxHP = 900;
    GiveBuff(*unit, "buff_stage", BattleSkillType::Stage);
    BattleUnitModelViewObject mirror(*unit);
    // Kept from before the change, so that later checks can tell the same mirror object from a
    // rebuilt one with the same id.
    const auto keptB = mirror.BuffList[1];

    // buff_a goes, buff_b ticks down and changes its totals, buff_c arrives.
    unit->RemoveBuff(std::make_shared<NewAttackResult>(), unit->BuffList[0], nullptr);
    // These edits touch only the model buff. After the update, turns, level and base attack should
    // follow it (4 becomes 2), while TotalTurn stays 4 instead of 9 and CasterMaxHP stays 900
    // instead of 1.
    b->Turns = 2;
    b->Level = 3;
    b->TotalTurns = 9;
    b->CasterMaxHP = 1;
    b->CasterBaseAtk = 77;
    GiveBuff(*unit, "buff_c", BattleSkillType::Normal, 6);
    unit->IsTaunt = true;
    unit->WillReviveHp = 55;
    AttrRecorder recorder;
    // The snapshot is taken after all the edits above, and this one call passes on the buffs, the
    // flags, WillReviveHp, the minions and the defence.
    mirror.SetBuffChangeData(BuffChangeData(unit));

    ASSERT_EQ(Ids(mirror.BuffList), (std::vector<std::string>{"buff_b", "buff_c"}));
    EXPECT_EQ(mirror.BuffList[0], keptB) << "the survivor is the same mirror";
    EXPECT_EQ(keptB->LeftTurn, 2);
    EXPECT_EQ(keptB->Level, 3);
    EXPECT_EQ(keptB->CasterBaseAtk, 77);
    // The flag is true on a newly built buff mirror, so an update has to clear it on survivors;
    // buff_c, new in this change, still has it set.
    EXPECT_FALSE(keptB->NeedShowNewAni);
    EXPECT_EQ(keptB->TotalTurn, 4) << "kept from creation";
    EXPECT_EQ(keptB->CasterMaxHP, 900) << "kept from creation";
    EXPECT_TRUE(mirror.BuffList[1]->NeedShowNewAni);
    EXPECT_EQ(mirror.BuffList[1]->TotalTurn, 6);
    EXPECT_EQ(mirror.BuffList[1]->Target, unit.get());
    EXPECT_EQ(Ids(mirror.StageBuffs), std::vector<std::string>{"buff_stage"});
    EXPECT_EQ(mirror.WillReviveHp, 55);
    // An address again: the mirror refers to the unit's own minion list.
    EXPECT_EQ(mirror.Minions, &unit->Minions);
    EXPECT_EQ(mirror.Defense, unit->Defence());
    // The flags in their order; IsWillRevive always, the unchanged premier list never.
    EXPECT_EQ(recorder.raised, (std::vector<std::string>{"IsTaunt:" + mirror.Guid, "IsWillRevive:" + mirror.Guid}));

    // An empty change empties the buffs but not the stage buffs; a buff that comes back is a new mirror.
    BuffChangeData none;
    mirror.SetBuffChangeData(none);
    EXPECT_TRUE(mirror.BuffList.empty());
    EXPECT_EQ(mirror.StageBuffs.size(), 1u);
    // With the list empty there is no survivor to match, so both buffs are built anew and read
    // their creation values again; hence CasterMaxHP is now 1.
    mirror.SetBuffChangeData(BuffChangeData(unit));
    ASSERT_EQ(mirror.BuffList.size(), 2u);
    EXPECT_NE(mirror.BuffList[0], keptB);
    EXPECT_TRUE(mirror.BuffList[0]->NeedShowNewAni);
    EXPECT_EQ(mirror.BuffList[0]->CasterMaxHP, 1);

    // A change whose columns are shorter than its id list is refused, not read past its end.
    BuffChangeData broken = BuffChangeData(unit);
    // The unit has two buffs, so the level column is left with one entry for two ids.
    broken.BuffLevelList.pop_back();
    EXPECT_THROW(mirror.SetBuffChangeData(broken), std::out_of_range);
}

// Effects are tried in order. Caster and MinionOwner ones are passed over, the first other one
// decides, and an item with none left to decide is usable. A missing slot or a null mirror gives
// false.
TEST_F(BattleUnitModelViewObjectTest, AnItemIsUsableOnTheMirrorsItsFirstDecidingEffectAllows) {
    auto effect = [](SkillEffectObject count, TargetCondition condition = TargetCondition::Alive) {
        GdsSkillEffectItem e;
        e.TargetCount = count;
        e.TargetCondition = condition;
        return e;
    };
    // The slots below store the addresses of these locals, so the effects must stay alive for as
    // long as the items are checked.
    const GdsSkillEffectItem caster = effect(SkillEffectObject::Caster);
    const GdsSkillEffectItem minionOwner = effect(SkillEffectObject::MinionOwner);
    const GdsSkillEffectItem deadEnemy = effect(SkillEffectObject::Target, TargetCondition::Dead);
    const GdsSkillEffectItem hurtHero = effect(SkillEffectObject::SelvesAll, TargetCondition::HpNotFull);
    const GdsSkillEffectItem anyHungry = effect(SkillEffectObject::All, TargetCondition::ManaNotFull);
    const GdsSkillEffectItem board = effect(SkillEffectObject::Board, TargetCondition::Alive);
    const GdsSkillEffectItem colour = effect(SkillEffectObject::All, TargetCondition::SameColorWithCaster);
    const GdsSkillEffectItem linked = effect(SkillEffectObject::TargetAndLinks);
    // The Caster target would normally be passed over, so the exception expected at the end shows
    // that a condition the check does not handle is refused even there.
    const GdsSkillEffectItem badCondition = effect(SkillEffectObject::Caster, static_cast<TargetCondition>(6));
    auto slot = [](std::vector<const GdsSkillEffectItem*> effects) {
        ItemInfo item;
        item.Id = "item";
        item.GdsSkillEffects = std::move(effects);
        return item;
    };
    // A reference to the fight's own map: the check receives just a slot number and a mirror, so
    // the items have to be placed in the fight.
    auto& items = Fight().ItemInfoDic;
    // Emptied first, so that slot 9 in the table is certain to be missing.
    items.clear();
    // Two effects that decide nothing come before the one that does, so the answer rests on the
    // third: health 0 on an enemy passes, 10 fails.
    items.insert_or_assign(0, slot({&caster, &minionOwner, &deadEnemy}));
    items.insert_or_assign(1, slot({&hurtHero}));
    items.insert_or_assign(2, slot({&anyHungry}));
    items.insert_or_assign(3, slot({&caster, &board}));
    items.insert_or_assign(4, slot({&caster, &minionOwner}));
    items.insert_or_assign(5, slot({}));
    items.insert_or_assign(6, slot({&colour}));
    items.insert_or_assign(7, slot({&linked}));
    items.insert_or_assign(8, slot({&badCondition}));

    BattleUnitModelViewObject hero(*Fight().Heroes[0]);
    BattleUnitModelViewObject enemy(*Fight().Enemies[0][0]);
    // Hurt is measured against BaseHealth: 500 is below 1000 and counts, while 1200 does not,
    // although it is below the MaxHealth of 1500.
    hero.BaseHealth = 1000;
    hero.MaxHealth = 1500;  // raised by a buff
    // Gives the enemy the same base, so that 500 would count as hurt and its refusal for slot 1
    // comes from the side alone.
    enemy.BaseHealth = 1000;
    hero.Mana = 0;
    struct Case {
        int32_t slot;
        BattleUnitModelViewObject* unit;
        int64_t health;
        bool usable;
        const char* why;
    };
    // Slots 7 and 8 are left out because they throw instead of answering; they are checked at the
    // end.
    const std::vector<Case> cases = {
        {0, &enemy, 0, true, "a dead enemy; the MinionOwner effect decides nothing"},
        {0, &enemy, 10, false, "a living enemy"},
        {0, &hero, 0, false, "a dead hero is not an enemy"},
        {1, &hero, 500, true, "a hurt hero"},
        {1, &hero, 1200, false, "between BaseHealth and a raised MaxHealth is not hurt"},
        {1, &hero, 0, false, "a dead hero is not hurt"},
        {1, &enemy, 500, false, "an enemy is not of the own side"},
        {2, &hero, 10, true, "a living hero without full mana"},
        {2, &enemy, 10, true, "a unit without mana is never full"},
        {3, &hero, 0, true, "a board effect, dead or alive"},
        {3, &enemy, 10, true, "a board effect on an enemy"},
        {4, &hero, 0, true, "every effect skipped"},
        {5, &enemy, 0, true, "no effect at all"},
        {6, &enemy, 10, false, "a colour filter is no test"},
        {9, &enemy, 10, false, "a slot the fight lacks"},
    };
    for (const Case& c : cases) {
        // Each row sets the health it needs on a shared mirror, so no row depends on the health
        // left by the one before.
        c.unit->Health = c.health;
        EXPECT_EQ(BattleUnitModelViewObject::CanUseItemToTarget(c.slot, c.unit), c.usable) << c.slot << ": " << c.why;
    }
    EXPECT_FALSE(BattleUnitModelViewObject::CanUseItemToTarget(0, nullptr));
    hero.Mana = hero.MaxMana();
    EXPECT_FALSE(BattleUnitModelViewObject::CanUseItemToTarget(2, &hero)) << "a hero with full mana";

    // Turns the exception into its text so that messages can be compared. Other exception types
    // pass through and fail the test, and a call that returns normally yields "no error".
    auto errorOf = [](int32_t slot, const BattleUnitModelViewObject& unit) -> std::string {
        try {
            BattleUnitModelViewObject::CanUseItemToTarget(slot, &unit);
        } catch (const NotImplementedException& e) {
            return e.what();
        }
        return "no error";
    };
    // The message names the target kind, which tells this refusal apart from the one for an
    // unhandled condition.
    EXPECT_EQ(errorOf(7, enemy), "not implements TargetCount:TargetAndLinks");
    EXPECT_EQ(errorOf(8, enemy), "not implement");
}

}  // namespace
