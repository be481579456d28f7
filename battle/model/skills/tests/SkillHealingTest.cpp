/*
 * Checks the effects that heal, revive, move the maximum health, and rewrite, drain or steal
 * health and mana. SetUp defines the effects and the buffs that carry some of them, then starts a
 * battle. A test either applies one effect instance directly through Applied and reads the action
 * results it appended, or puts a listening buff on a unit and changes that unit's health or mana,
 * so that the effect runs inside the change. Steps within a test share their units, so later
 * numbers build on earlier ones.
 */
#include "battle/model/skills/SkillItemChangeHpDelta.h"
#include "battle/model/skills/SkillItemHealHp.h"
#include "battle/model/skills/tests/SkillEffectTestSupport.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/Minion.h"
#include "gamedata/skills/GdsMinion.h"

namespace skill_healing_test {

namespace {

using skilltest::BuffSpec;
using skilltest::Json;

Json Data(const char* type, Json parameters) { return Json::array({type, std::move(parameters)}); }

class SkillHealingTest : public skilltest::EffectFixture {
protected:
    void SetUp() override {
        // With these two limits a maximum of 10000 can rise to 15000 at most and fall to 6000 at
        // least.
        Settings.HealthExtraMaximum = 5000;
        Settings.HealthMinimum = 6000;
        // The sign of the formula is dropped: -300 heals 300.
        Effect({.id = "heal", .data = Data("3", {"-300"})});
        Effect({.id = "revive", .data = Data("23", {"0"})});
        Effect({.id = "revive400", .data = Data("23", {"400"})});
        Effect({.id = "will", .data = Data("35", {"500.7"})});
        Effect({.id = "limitUp", .data = Data("32", {"b-max_health_bonus", "2000"})});
        Effect({.id = "limitDown", .data = Data("32", {"b-max_health_bonus", "-5000"})});
        // The first formula is what the target loses, the second what the caster gains. Here too
        // -20 counts as 20.
        Effect({.id = "drain", .data = Data("33", {"30", "-20"})});
        // Listening to the hits and heals of the unit they sit on.
        Effect({.id = "immune", .data = Data("25", {"0"}), .conditions = Json::parse(R"([["6", [7]]])")});
        // The second parameter separates this effect from the next: 1 blocks mana gains
        // altogether, 0 lets the formula replace the gained amount.
        Effect({.id = "stop", .data = Data("24", Json::array({"", 1})), .conditions = Json::parse(R"([["6", [0]]])")});
        Effect({.id = "slow",
                .data = Data("24", Json::array({"TargetManaDelta / 4", 0})),
                .conditions = Json::parse(R"([["6", [0]]])")});
        Effect({.id = "stealHp", .data = Data("15", {"100"}), .conditions = Json::parse(R"([["6", [2]]])")});
        Effect({.id = "stealMana", .data = Data("14", {"5"}), .conditions = Json::parse(R"([["6", [0]]])")});
        Effect({.id = "mark", .data = skilltest::ChangeAttr(0, "attack_bonus", "1")});
        Buff({.id = "immune", .effects = {"immune"}, .cover = "immune"});
        Buff({.id = "stop", .effects = {"stop"}, .cover = "stop"});
        Buff({.id = "slow", .effects = {"slow"}, .cover = "slow"});
        // Both steals sit on an opponent of their caster, hence the dispel type of harmful buffs.
        Buff({.id = "stealHp", .effects = {"stealHp"}, .cover = "stealHp", .dispelType = 1});
        Buff({.id = "stealMana", .effects = {"stealMana"}, .cover = "stealMana", .dispelType = 1});
        Buff({.id = "mark", .effects = {"mark"}, .cover = "mark"});
        Start();
    }

    // Returns the buff so that a test can take the same instance off again.
    std::shared_ptr<BattleBuff> GiveBuff(const std::shared_ptr<BattleUnit>& unit, const std::string& id,
                                         const std::shared_ptr<BattleUnit>& caster) {
        auto buff = NewBuff(id, caster);
        unit->AddBuff(std::make_shared<NewAttackResult>(), buff);
        return buff;
    }
};

TEST_F(SkillHealingTest, AHealGivesTheFormulasMagnitudeToALivingTarget) {
    hero0->SetHealth(500);
    Applied heal(hero0, "heal");
    heal.On(hero0);
    EXPECT_EQ(hero0->Health(), 800);
    ASSERT_EQ(heal.Count(), 1u);
    // The fields are kind, health before, health after, change and element.
    EXPECT_EQ(heal.Health(0), HealthChange(AttackResultEnum::Heal, 500, 800, 300, ElementEnum::None));

    hero1->SetHealth(0);
    Applied dead(hero0, "heal");
    // A dead target is skipped without an action result, so healing can't bring a unit back.
    dead.On(hero1);
    EXPECT_EQ(hero1->Health(), 0);
    EXPECT_EQ(dead.Count(), 0u);
}

TEST_F(SkillHealingTest, AReviveSetsTheHealthRemovesTheBuffsAndRearmsTheDeathHook) {
    // Must come before the death, because a dead unit takes no buff.
    GiveBuff(hero1, "mark", hero0);
    hero1->SetHealth(0);
    // Switched off by hand so that the check below can see the revive switch it on again. Left
    // off, a later death of the revived unit would not raise the event.
    hero1->DeadEvent.IsEnable = false;
    // A formula of 0 separates the side effects from the health: buffs go and the hook returns
    // although the unit stays at 0.
    Applied zero(hero0, "revive");
    EXPECT_TRUE(zero.item->IsMustShowEffect);
    zero.On(hero1);
    EXPECT_EQ(hero1->Health(), 0);  // formula 0: still dead
    EXPECT_TRUE(hero1->BuffList.empty());
    EXPECT_TRUE(hero1->DeadEvent.IsEnable);
    EXPECT_EQ(zero.At(0).ActionResultType, ActionResultType::Revive);
    EXPECT_TRUE(zero.At(0).checkIfDead);

    // A living target is set to the new health as well.
    Applied living(hero0, "revive400");
    living.On(hero0);
    EXPECT_EQ(hero0->Health(), 400);
    // The result is a plain health change and not a heal, as the value may also go down: 400 -
    // 1000 = -600.
    EXPECT_EQ(living.Health(0), HealthChange(AttackResultEnum::HealthChange, 1000, 400, -600, ElementEnum::None));

    // A unit that may not revive, or holds a will-revive charge, is left alone.
    monsters[0]->SetHealth(0);
    monsters[0]->ForbiddenRevive = 1;
    Applied forbidden(hero0, "revive400");
    forbidden.On(monsters[0]);
    monsters[1]->SetHealth(0);
    monsters[1]->WillRevive = 1;
    // The same instance is used on both units, so the count of 0 below covers both refusals.
    forbidden.On(monsters[1]);
    EXPECT_EQ(monsters[0]->Health(), 0);
    EXPECT_EQ(monsters[1]->Health(), 0);
    EXPECT_EQ(forbidden.Count(), 0u);
}

TEST_F(SkillHealingTest, AWillReviveChargeBringsADeadUnitBackAtTheSettlement) {
    Applied onLiving(hero0, "will");
    // The charge is for dead units only; a living target keeps its count at 0.
    onLiving.On(hero1);
    EXPECT_EQ(hero1->WillRevive, 0);

    hero1->SetHealth(0);
    Applied will(hero0, "will");
    will.On(hero1);
    EXPECT_EQ(hero1->WillRevive, 1);
    EXPECT_EQ(hero1->WillReviveHp, 500);  // truncated
    ASSERT_EQ(will.Count(), 1u);
    // The result holds the charge as it stood when granted. The settlement below appends a second
    // snapshot in which the charge is gone.
    const auto snapshot = std::get<std::shared_ptr<BuffChangeData>>(will.At(0).Result);
    EXPECT_TRUE(snapshot->IsWillRevive);
    EXPECT_EQ(snapshot->WillReviveHp, 500);

    GiveBuff(hero1, "mark", hero0);  // a dead unit takes no buff; the revival shows the empty list
    auto results = std::make_shared<NewAttackResult>();
    // Spends the charge and writes two results in order: the health change, then the buff state.
    hero1->ProcessWillRevive(results);
    EXPECT_EQ(hero1->Health(), 500);
    EXPECT_EQ(hero1->WillRevive, 0);
    ASSERT_EQ(results->NormalAttackResults->size(), 2u);
    // In this result only the change field carries the 500; health before and after both read 0.
    EXPECT_EQ(std::get<HealthChange>(results->NormalAttackResults->at(0)->Result),
              HealthChange(AttackResultEnum::HealthChange, 0, 0, 500, ElementEnum::None));
    const auto& after = *results->NormalAttackResults->at(1);
    EXPECT_EQ(after.ActionResultType, ActionResultType::Buff);
    EXPECT_FALSE(std::get<std::shared_ptr<BuffChangeData>>(after.Result)->IsWillRevive);
}

// Raising by 2000 takes a full unit from 10000 to 12000. At 6000 health the maximum stays and the
// unit is healed to 8000. Lowering by 5000 would give 5000, but the floor holds it at 6000 and the
// health of 9000 is cut to match.
TEST_F(SkillHealingTest, TheMaximumHealthChangeKeepsWithinTheSettingsAndMovesTheHealth) {
    struct Case {
        const char* effect;
        int64_t health;
        int64_t maxHealth;  // afterwards
        int64_t healthAfter;
    };
    const Case cases[] = {
        {"limitUp", 10000, 12000, 12000},  // the cap would allow 15000; the health fills up
        {"limitUp", 6000, 10000, 8000},    // a wounded unit is healed instead
        {"limitDown", 9000, 6000, 6000},   // lowered to 60 per cent only, health cut without minions
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.effect) + " at " + std::to_string(c.health));
        auto unit = Hero(10000);
        unit->Guid = "u";
        unit->SetHealth(c.health);
        Applied change(hero0, c.effect);
        change.On(unit);
        EXPECT_EQ(unit->MaxHealth(), c.maxHealth);
        EXPECT_EQ(unit->Health(), c.healthAfter);
        auto& limit = dynamic_cast<SkillItemChangeMaxHealthLimit&>(*change.item);
        // The instance remembers the change it really made, here 2000, 0 and -4000, not the one
        // asked for. Removal gives back just that; giving back the full 5000 in the last case
        // would end at 11000.
        EXPECT_EQ(limit.AccumulateValue, c.maxHealth - 10000);
        limit.RemoveEffect(unit, change.result, nullptr);
        EXPECT_EQ(unit->MaxHealth(), 10000);
    }
}

TEST_F(SkillHealingTest, TheHealthDeltaRewriteMakesTheUnitImmune) {
    GiveBuff(hero0, "immune", hero0);
    // The buff's formula of 0 replaces the -300 before it reaches the health, and the call returns
    // the rewritten change.
    EXPECT_EQ(hero0->ChangeHealth(-300, std::make_shared<NewAttackResult>(), monsters[0], nullptr, false, false), 0);
    EXPECT_EQ(hero0->Health(), 1000);
}

TEST_F(SkillHealingTest, TheManaDeltaRewritesAndStopsManaGains) {
    auto stop = GiveBuff(hero0, "stop", hero0);
    EXPECT_TRUE(hero0->IsStopManaGeneration());
    EXPECT_EQ(hero0->ChangeMana(20, nullptr, nullptr), 0);
    // The block lasts only as long as the buff, so removal has to lift it.
    hero0->RemoveBuff(nullptr, stop, nullptr);
    EXPECT_FALSE(hero0->IsStopManaGeneration());

    GiveBuff(hero1, "slow", hero1);
    // 20 / 4 = 5, both as the returned change and as the mana gained.
    EXPECT_EQ(hero1->ChangeMana(20, std::make_shared<NewAttackResult>(), nullptr), 5);
    EXPECT_EQ(hero1->Mana(), 5);
}

TEST_F(SkillHealingTest, AManaDrainGivesTheCasterOnlyWhatTheTargetLost) {
    hero0->SetMana(10);
    monsters[0]->SetMaxMana(100);
    monsters[0]->SetMana(50);
    Applied drain(hero0, "drain");
    drain.On(monsters[0]);
    // 50 - 30 = 20 for the target and 10 + 20 = 30 for the caster, whose gain hangs on the
    // target's result as its extra action.
    EXPECT_EQ(monsters[0]->Mana(), 20);
    EXPECT_EQ(hero0->Mana(), 30);
    ASSERT_NE(drain.At(0).ExtraAction, nullptr);
    EXPECT_EQ(std::get<ManaChange>(drain.At(0).ExtraAction->Result), ManaChange(10, 30, false));

    monsters[1]->SetMaxMana(100);
    Applied empty(hero0, "drain");
    // This target has no mana to lose, so the caster gains nothing. The drain still reports a
    // change from 0 to 0, but without an extra action.
    empty.On(monsters[1]);
    EXPECT_EQ(hero0->Mana(), 30);
    ASSERT_EQ(empty.Count(), 1u);
    EXPECT_EQ(std::get<ManaChange>(empty.At(0).Result), ManaChange(0, 0, false));
    EXPECT_EQ(empty.At(0).ExtraAction, nullptr);
}

TEST_F(SkillHealingTest, TheStealsTakeTheirPartOfAnOpponentsGain) {
    hero0->SetHealth(500);
    GiveBuff(monsters[0], "stealHp", hero0);
    monsters[0]->SetHealth(1);
    const auto result = std::make_shared<NewAttackResult>();
    monsters[0]->ChangeHealth(1000, result, monsters[1], nullptr, false, false);
    // 1 + 1000 - 100 = 901: the stolen part comes off the gain and goes to the caster of the buff,
    // not to the healer.
    EXPECT_EQ(monsters[0]->Health(), 901);
    EXPECT_EQ(hero0->Health(), 600);

    hero1->SetMaxMana(100);
    monsters[1]->SetMaxMana(100);
    GiveBuff(monsters[1], "stealMana", hero1);
    monsters[1]->ChangeMana(20, result, nullptr);
    EXPECT_EQ(monsters[1]->Mana(), 15);
    EXPECT_EQ(hero1->Mana(), 5);

    // Applied by a cast (outside a change under way) a steal does nothing.
    Applied cast(hero0, "stealHp");
    // On passes no event arguments here, so the steal has no gain to take a part from.
    cast.On(monsters[2]);
    EXPECT_EQ(hero0->Health(), 600);
    EXPECT_EQ(cast.Count(), 0u);
}

}  // namespace

}  // namespace skill_healing_test
