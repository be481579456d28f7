/*
 * Checks how a battle unit's health and mana change, how its minions take damage for it, and how a
 * normal attack runs from its random draws to its result list. Handlers are put on the unit's
 * hooks to watch or alter the records passed through them, and several tests run one change with
 * and without handlers because a unit skips making a record that no handler would read. Random
 * draws come from the fixture's seeded generator, so tests compare its state with a generator
 * advanced by a known number of draws. Loading again starts that sequence afresh, which lets an
 * attack be replayed.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/model/BattleRandom.h"
#include "battle/model/units/Minion.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/model/units/tests/UnitTestSupport.h"
#include "gamedata/skills/GdsMinion.h"

namespace {

using unittest::TestUnit;

// Helpers for handlers with a chosen identity, for minion records and for counting random draws.
class BattleUnitHealth : public unittest::UnitFixture {
protected:
    // A handler with its own identity that runs fn.
    template <typename Args>
    static typename BattleUnitEvent<Args>::BattleUnitEventHandle Handler(const void* identity,
                                                                         std::function<void(Args&)> fn) {
        // The address serves as both object and operation. Two handlers with the same address on
        // one hook would count as the same handler, and the second Add would do nothing, so tests
        // pass different variables for them.
        return typename BattleUnitEvent<Args>::BattleUnitEventHandle(identity, identity,
                                                                     [fn](BaseModelObject*, Args& args) { fn(args); });
    }

    // A minion record that lives as long as the test, as table records do.
    const GdsMinion& MinionRecord(const std::string& id, int32_t hpRate) {
        // Returns a reference into the deque, which stays valid while further records are added; a
        // vector could move the earlier ones.
        GdsMinion& gds = minionRecords.emplace_back();
        gds.Id = id;
        // A rate in ten-thousandths of the owner's maximum health: 500 on an owner with 1000 gives
        // a minion of 50 health.
        gds.HpRate = hpRate;
        gds.AttackRate = 10000;
        gds.SkillTurns = 2;
        return gds;
    }
    std::deque<GdsMinion> minionRecords;

    // The generator advanced by n draws from the battle's seed.
    static BattleRandom After(int draws) {
        // Comparing this generator with the battle's own checks the exact number of draws. One
        // draw more or less in an attack would shift every later random result of the fight.
        BattleRandom random(12345);
        for (int i = 0; i < draws; ++i) random.Next();
        return random;
    }
};

// Damage becomes ceiling(delta x (10000 + ratio) / 10000), so it rounds toward zero: -3 at a ratio
// of 5000 is -4.5 and ends as -4. For ratio 3 the product -33339999 is stored as the float
// -33340000, which gives -3334. Doing this in double or integer arithmetic would change results.
TEST_F(BattleUnitHealth, DamageIsScaledByTheTakenRatioInSinglePrecisionAndHealsAreNot) {
    Load();
    struct Case {
        int64_t ratio, health, delta, returned, after;
    };
    const Case cases[] = {
        {0, 1000, -101, -101, 899},   {5000, 1000, -3, -4, 996},  // ceiling(-4.5)
        {-5000, 1000, -3, -1, 999},                               // ceiling(-1.5)
        {-10000, 1000, -50, 0, 1000},                             // no damage at all
        {5000, 900, 500, 500, 1000},                              // a heal is not scaled and stops at the maximum
        {0, 30, -100, -100, 0},
        // A product within 2^24 of zero and a quotient its float keeps on the same side of every integer ...
        {-2, 1000, -1677, -1676, 0},  // ceiling(-1676.6646)
        // ... and beyond it, where the float's rounding decides: -33339999 and -28589999 are not floats.
        {3, 1000, -3333, -3334, 0},  // not ceiling(-3333.9999)
        {7, 1000, -2857, -2859, 0},  // not ceiling(-2858.9999)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio * 100000 + c.delta);
        auto unit = Hero(1000);
        unit->SetHealth(c.health);
        unit->FinalTakeDamageRatio = c.ratio;
        // The returned amount is the scaled change before health is held to its range: a hit of
        // 100 on 30 health returns -100 though just 30 were lost.
        EXPECT_EQ(unit->ChangeHealth(c.delta, nullptr, nullptr, nullptr, false, false), c.returned);
        EXPECT_EQ(unit->Health(), c.after);
    }
}

// New minions go to the front of the list, so the oldest is at the back and damage is taken from
// the back forward.
TEST_F(BattleUnitHealth, MinionsAbsorbDamageOldestFirstAndTheReturnIsTheWholeChange) {
    Load();
    auto owner = Hero(1000);
    TargetEffectResult effects(nullptr);
    owner->AddMinion(MinionRecord("m1", 500), owner, effects);
    owner->AddMinion(MinionRecord("m2", 500), owner, effects);
    ASSERT_EQ(owner->Minions.size(), 2u);
    EXPECT_EQ(owner->Minions[0]->Health(), 50);
    auto newest = owner->Minions[0];

    // The two minions take 50 each and are removed, and the remaining 20 reach the owner. The
    // return value still covers the whole 120.
    EXPECT_EQ(owner->ChangeHealth(-120, nullptr, nullptr, nullptr, false, false), -120);
    EXPECT_TRUE(owner->Minions.empty());
    EXPECT_EQ(owner->Health(), 980);

    // Oldest first: a hit of 30 leaves the newer minion whole.
    owner->AddMinion(MinionRecord("m3", 500), owner, effects);
    owner->AddMinion(MinionRecord("m4", 500), owner, effects);
    newest = owner->Minions[0];
    owner->ChangeHealth(-30, nullptr, nullptr, nullptr, false, false);
    // This is "m3", the older one, with 50 - 30 left.
    EXPECT_EQ(owner->Minions[1]->Health(), 20);
    EXPECT_EQ(newest->Health(), 50);
    // Skipping minions hits the owner; damage to a minion goes to its owner, minions first.
    owner->ChangeHealth(-10, nullptr, nullptr, nullptr, false, true);
    EXPECT_EQ(owner->Health(), 970);
    // Called on a minion, the flag to skip minions does not protect them: the older one takes its
    // last 20 and is removed, the newer takes the other 5, and the owner loses nothing.
    newest->ChangeHealth(-25, nullptr, nullptr, nullptr, false, true);
    EXPECT_EQ(owner->Minions.size(), 1u);
    EXPECT_EQ(newest->Health(), 45);
    EXPECT_EQ(owner->Health(), 970);
}

// The change handler doubles the damage, so 100 health falls to 40 and then to 0. A third hit on
// the dead unit still raises the change hook but does not announce another death.
TEST_F(BattleUnitHealth, HandlersChangeTheDeltaAndDeathIsAnnouncedOncePerLife) {
    Load();
    auto unit = Monster(100);
    std::vector<std::string> calls;
    unit->ChangeHealthEvent.Add(Handler<AttackEventArgs>(&calls,
                                                         [&](AttackEventArgs& args) {
                                                             calls.push_back("change " + std::to_string(args.Delta));
                                                             args.Delta *= 2;
                                                         }),
                                0);
    unit->DeadEvent.Add(Handler<AttackEventArgs>(&unit,
                                                 [&](AttackEventArgs& args) {
                                                     EXPECT_EQ(args.EventType, TriggerSkillEvent::Dead);
                                                     calls.push_back("dead");
                                                 }),
                        0);
    EXPECT_EQ(unit->ChangeHealth(-30, nullptr, nullptr, nullptr, false, false), -60);
    EXPECT_EQ(unit->ChangeHealth(-30, nullptr, nullptr, nullptr, false, false), -60);
    // Hitting a dead unit still returns the full change, although its health stays at 0.
    EXPECT_EQ(unit->ChangeHealth(-30, nullptr, nullptr, nullptr, false, false), -60);
    EXPECT_EQ(unit->Health(), 0);
    EXPECT_EQ(unit->DeadTimes, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"change -30", "change -30", "dead", "change -30"}));

    // Revival makes the unit able to announce a death again, so the next fatal hit raises the hook
    // and counts a second death.
    unit->Revive(40);
    EXPECT_EQ(unit->Health(), 40);
    unit->ChangeHealth(-50, nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(calls.back(), "dead");
    EXPECT_EQ(unit->DeadTimes, 2);
}

// A death or a full mana bar raised without the change hook before it gets the record the change hook would have
// passed on: the record is made only for hooks with handlers.
TEST_F(BattleUnitHealth, ALaterHookGetsTheSameRecordWhetherOrNotTheChangeHookHasHandlers) {
    Load();
    // Copies of the fields, taken inside the handler, because the record itself need not outlive
    // the raising.
    struct Seen {
        int64_t delta = 0, realDelta = 0;
        TriggerSkillEvent type{};
        bool pierce = false;
        const void *attacker = nullptr, *result = nullptr;
    };
    // The run without a change handler makes its record late, at the death or full-mana hook; the
    // run with one passes on the record it already has. All expectations below must hold for both.
    for (const bool changeHandled : {false, true}) {
        SCOPED_TRACE(changeHandled);
        auto attacker = Hero(1000);
        auto result = std::make_shared<NewAttackResult>();
        auto owner = Hero(1000);
        TargetEffectResult effects(nullptr);
        owner->AddMinion(MinionRecord("m1", 500), owner, effects);  // 50 health
        owner->SetHealth(30);
        // A ratio of 5000 adds half to the damage, so the scaled and the unscaled amount differ
        // and the checks can tell which one a field holds.
        owner->FinalTakeDamageRatio = 5000;
        std::vector<Seen> dead;
        if (changeHandled)
            owner->ChangeHealthEvent.Add(Handler<AttackEventArgs>(&attacker, [](AttackEventArgs&) {}), 0);
        owner->DeadEvent.Add(
            Handler<AttackEventArgs>(&dead,
                                     [&](AttackEventArgs& args) {
                                         dead.push_back({args.Delta, args.RealDelta, args.EventType, args.TriggerPierce,
                                                         args.Attacker.get(), args.Result.get()});
                                     }),
            0);
        // -60 scaled to -90; the minion takes 50 of it and the owner the rest.
        EXPECT_EQ(owner->ChangeHealth(-60, result, attacker, nullptr, true, false), -90);
        ASSERT_EQ(dead.size(), 1u);
        // The part left for the owner after the minion: 90 - 50. It is not cut to the 30 health
        // the owner had.
        EXPECT_EQ(dead[0].delta, -40);
        // The requested damage from before the scaling and before the minion's share.
        EXPECT_EQ(dead[0].realDelta, -60);
        EXPECT_EQ(dead[0].type, TriggerSkillEvent::Dead);
        EXPECT_TRUE(dead[0].pierce);
        EXPECT_EQ(dead[0].attacker, attacker.get());
        EXPECT_EQ(dead[0].result, result.get());
        EXPECT_EQ(owner->Health(), 0);

        auto hero = Hero();
        // With a maximum of 100, adding 10 crosses it, which is what raises the full-mana hook.
        hero->SetMana(95);
        if (changeHandled) hero->ChangeManaEvent.Add(Handler<ChangeManaArgs>(&hero, [](ChangeManaArgs&) {}), 0);
        std::vector<Seen> fulls;
        hero->ManaFullEvent.Add(
            Handler<ChangeManaArgs>(
                &fulls,
                [&](ChangeManaArgs& args) {
                    fulls.push_back({args.Delta, 0, args.EventType, false, nullptr, args.Result.get()});
                    args.Delta = 2;  // read back by the change
                }),
            0);
        // The handler's 2 replaces the 10 both in the return value and in the stored mana, so the
        // bar ends at 97 even though the full hook ran.
        EXPECT_EQ(hero->ChangeMana(10, result, nullptr), 2);
        ASSERT_EQ(fulls.size(), 1u);
        EXPECT_EQ(fulls[0].delta, 10);
        EXPECT_EQ(fulls[0].type, TriggerSkillEvent::ManaFull);
        EXPECT_EQ(fulls[0].result, result.get());
        EXPECT_EQ(hero->Mana(), 97);
    }
}

// A hook emptied by its own handler is still being raised: a raising from inside it runs its end-of-walk
// bookkeeping, whether or not the unit makes a record for it.
TEST_F(BattleUnitHealth, AChangeRaisedWhileItsHookIsEmptiedInItsOwnRaisingEndsThatWalk) {
    Load();
    auto unit = Hero(1000);
    int calls = 0;
    unit->ChangeHealthEvent.Add(Handler<AttackEventArgs>(&calls,
                                                         [&](AttackEventArgs&) {
                                                             ++calls;
                                                             // The hook now has no handlers but is still marked
                                                             // as being raised. Testing for handlers alone would
                                                             // skip the inner raising and leave that mark in
                                                             // place.
                                                             unit->ChangeHealthEvent.RemoveAll();
                                                             EXPECT_TRUE(unit->ChangeHealthEvent.IsIterator);
                                                             // This nested change finds nobody to call, yet its
                                                             // raising finishes the walk and clears the mark
                                                             // checked on the next line.
                                                             unit->ChangeHealth(-1, nullptr, nullptr, nullptr, false,
                                                                                false);
                                                             EXPECT_FALSE(unit->ChangeHealthEvent.IsIterator);
                                                         }),
                                0);
    unit->ChangeHealth(-1, nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(calls, 1);
    // Both the outer and the nested change take their 1 health.
    EXPECT_EQ(unit->Health(), 998);
}

// A hit that would kill the boss leaves it at 1 health, and the fight's total grows by the full
// 50, not by the 9 health actually lost.
TEST_F(BattleUnitHealth, AWorldBossNeverDiesAndCountsTheDamageItTakes) {
    Load();
    Fight().FightType = FightType::WorldBoss;
    auto boss = Monster(1000);
    boss->SetHealth(10);
    EXPECT_EQ(boss->ChangeHealth(-50, nullptr, nullptr, nullptr, false, false), -50);
    EXPECT_EQ(boss->Health(), 1);
    EXPECT_EQ(Fight().TotalDamage, 50);
    // Heroes die as usual in the same fight.
    auto hero = Hero(100);
    hero->ChangeHealth(-500, nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(hero->Health(), 0);
    // Damage to a hero does not enter the world boss total.
    EXPECT_EQ(Fight().TotalDamage, 50);
}

// After each hit the bonus shrinks to whatever the current health still needs above the base
// maximum: 1200 health over a base of 1000 leaves 200. At 700 health it is 0, and the maximum does
// not fall below the base.
TEST_F(BattleUnitHealth, DamageConsumesExtraMaximumHealthDownToTheCurrentHealth) {
    Load();
    auto unit = Hero(1000);
    unit->SetMaxHealthBonus(500);
    unit->SetHealth(1300);
    unit->ChangeHealth(-100, nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(unit->MaxHealthBonus(), 200);
    EXPECT_EQ(unit->MaxHealth(), 1200);
    unit->ChangeHealth(-500, nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(unit->MaxHealthBonus(), 0);
    EXPECT_EQ(unit->MaxHealth(), 1000);
    EXPECT_EQ(unit->Health(), 700);
}

// A change with no hook to raise takes its own path: it must end exactly as the same change does with a handler
// that leaves the record alone.
TEST_F(BattleUnitHealth, AChangeWithoutHooksEndsAsOneWithAHandlerThatChangesNothing) {
    Load();
    // A starting state and one change. Between them the cases reach scaling, full prevention, a
    // heal over the maximum, death, a minion taking part of the hit or being skipped, shrinking
    // bonus health and a change of zero.
    struct HealthCase {
        int64_t ratio, health, maxBonus;
        bool minion, ignoreMinion;
        int64_t delta;
    };
    const HealthCase healthCases[] = {
        {0, 1000, 0, false, false, -101},  {5000, 1000, 0, false, false, -3},  {-10000, 1000, 0, false, false, -50},
        {5000, 900, 0, false, false, 500}, {0, 30, 0, false, false, -100},     {5000, 30, 0, true, false, -60},
        {0, 100, 0, true, true, -40},      {0, 1300, 500, false, false, -100}, {0, 1000, 0, false, false, 0},
    };
    for (const HealthCase& c : healthCases) {
        SCOPED_TRACE(c.ratio * 100000 + c.delta);
        // Everything the two paths could leave different. The state of the death hook is part of
        // it because a death switches that hook off, even when nobody listens to it.
        struct End {
            int64_t returned, health, maxHealth;
            size_t minions;
            int32_t deadTimes;
            bool deadEnabled;
        };
        // Both runs build their own unit from the same case, so nothing the first run changes can
        // reach the second.
        const auto run = [&](bool handled) {
            auto unit = Hero(1000);
            TargetEffectResult effects(nullptr);
            if (c.minion) unit->AddMinion(MinionRecord("m1", 500), unit, effects);  // 50 health
            unit->SetMaxHealthBonus(c.maxBonus);
            unit->SetHealth(c.health);
            unit->FinalTakeDamageRatio = c.ratio;
            // The empty handler is enough to make the unit create a record and go through the
            // hook.
            if (handled) unit->ChangeHealthEvent.Add(Handler<AttackEventArgs>(&unit, [](AttackEventArgs&) {}), 0);
            const int64_t returned = unit->ChangeHealth(c.delta, nullptr, nullptr, nullptr, false, c.ignoreMinion);
            return End{returned,        unit->Health(),          unit->MaxHealth(), unit->Minions.size(),
                       unit->DeadTimes, unit->DeadEvent.IsEnable};
        };
        const End plain = run(false), handled = run(true);
        EXPECT_EQ(plain.returned, handled.returned);
        EXPECT_EQ(plain.health, handled.health);
        EXPECT_EQ(plain.maxHealth, handled.maxHealth);
        EXPECT_EQ(plain.minions, handled.minions);
        EXPECT_EQ(plain.deadTimes, handled.deadTimes);
        EXPECT_EQ(plain.deadEnabled, handled.deadEnabled);
    }

    // The mana cases cover a normal gain, crossing the maximum, a bar already full, falling below
    // zero, stopped generation in both directions, and a change of zero.
    struct ManaCase {
        int64_t mana;
        bool stopped;
        int64_t delta;
    };
    const ManaCase manaCases[] = {{50, false, 10}, {95, false, 10}, {100, false, 10}, {5, false, -10},
                                  {50, true, 10},  {50, true, -10}, {50, false, 0},   {0, false, -1}};
    for (const ManaCase& c : manaCases) {
        SCOPED_TRACE(c.mana * 1000 + c.delta);
        const auto run = [&](bool handled) {
            auto hero = Hero();
            hero->SetMana(c.mana);
            if (c.stopped) hero->SetItem("stop_mana_generation", 1);
            if (handled) hero->ChangeManaEvent.Add(Handler<ChangeManaArgs>(&hero, [](ChangeManaArgs&) {}), 0);
            const int64_t returned = hero->ChangeMana(c.delta, nullptr, nullptr);
            return std::pair{returned, hero->Mana()};
        };
        // Compares the returned change and the stored mana together.
        EXPECT_EQ(run(false), run(true));
    }
}

// The stored mana is cut to the range, while the returned change is not: taking 60 from 50 stores
// 0 and still returns -60.
TEST_F(BattleUnitHealth, ManaChangesStayWithinZeroAndTheMaximum) {
    Load();
    struct Case {
        int64_t mana;
        int64_t max;
        int64_t delta;
        int64_t after;
    };
    // Mana set under a maximum of 100, which is then changed to max: the unit may start above its maximum.
    const Case cases[] = {
        {50, 100, 60, 100},
        {50, 100, -60, 0},
        {30, 100, 20, 50},
        {80, 40, 5, 40},
        {80, 40, -50, 30},
        // A negative maximum: a change that leaves the mana where it was ends at 0, any other at the maximum.
        {50, -5, 10, -5},
        {50, -5, -60, -5},
        {0, -5, -10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mana << " of " << c.max << " by " << c.delta);
        auto hero = Hero();
        hero->SetMaxMana(100);
        hero->SetMana(c.mana);
        // Lowering the maximum does not cut the mana at once; the next change does. At 80 of 40,
        // adding 5 ends at 40, while taking 50 starts from the 80 and ends at 30.
        hero->SetMaxMana(c.max);
        EXPECT_EQ(hero->ChangeMana(c.delta, nullptr, nullptr), c.delta);
        EXPECT_EQ(hero->Mana(), c.after);
    }
}

// Stopped generation blocks gains alone: a gain returns 0 and raises nothing, while a loss goes
// through and raises the change hook as usual.
TEST_F(BattleUnitHealth, ManaChangesRaiseTheirHooksUnlessGenerationIsStopped) {
    Load();
    auto hero = Hero();
    int changes = 0, fulls = 0;
    hero->ChangeManaEvent.Add(Handler<ChangeManaArgs>(&changes, [&](ChangeManaArgs&) { ++changes; }), 0);
    hero->ManaFullEvent.Add(Handler<ChangeManaArgs>(&fulls,
                                                    [&](ChangeManaArgs& args) {
                                                        EXPECT_EQ(args.EventType, TriggerSkillEvent::ManaFull);
                                                        EXPECT_EQ(hero->Mana(),
                                                                  95);  // raised before the mana is stored
                                                        ++fulls;
                                                    }),
                            0);
    hero->SetMana(95);
    EXPECT_EQ(hero->ChangeMana(10, nullptr, nullptr), 10);
    EXPECT_EQ(hero->Mana(), 100);
    EXPECT_TRUE(hero->IsManaFull());
    EXPECT_EQ(fulls, 1);
    // The full hook marks the moment the bar fills, so it stays silent when the mana was at its
    // maximum before the change.
    EXPECT_EQ(hero->ChangeMana(10, nullptr, nullptr), 10);  // already full: no second full event
    EXPECT_EQ(fulls, 1);

    hero->SetItem("stop_mana_generation", 1);
    hero->SetMana(50);
    changes = 0;
    EXPECT_EQ(hero->ChangeMana(10, nullptr, nullptr), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(hero->ChangeMana(-10, nullptr, nullptr), -10);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(hero->Mana(), 40);
    // The loss is larger than the 40 left, so the mana stops at 0 while the whole amount is
    // returned.
    EXPECT_EQ(hero->ChangeMana(-100, nullptr, nullptr), -100);
    EXPECT_EQ(hero->Mana(), 0);
}

// Setting the turn to -1 asks for a reset, and the unit then works out its own waiting time; other
// values, such as the 0 at the end, are stored as given.
TEST_F(BattleUnitHealth, ResetTurnsFollowTheArenaSequenceOrTheWaitingTurn) {
    Load();
    for (FightType type : {FightType::Arena, FightType::RankingArena, FightType::Tournament, FightType::Gvg}) {
        SCOPED_TRACE(static_cast<int>(type));
        Fight().FightType = type;
        // Each fight type gets a new unit, because the place in the sequence advances with every
        // reset and has to start at the beginning.
        auto unit = Monster();
        std::vector<int32_t> turns;
        for (int i = 0; i < 6; ++i) {
            unit->SetTurn(-1);
            turns.push_back(unit->Turn());
        }
        EXPECT_EQ(turns, (std::vector<int32_t>{1, 1, 1, 2, 1, 1}));
    }
    Fight().FightType = FightType::Pve;
    auto unit = Monster();
    unit->SetTurn(-1);
    // Outside the arena types the reset gives the unit's waiting turn, here 2, instead of a step
    // of the sequence.
    EXPECT_EQ(unit->Turn(), 2);
    unit->SetTurn(0);
    EXPECT_EQ(unit->Turn(), 0);
}

// A unit may act when its turn count is 0 or when it can cast its skill. Being stunned or dead
// overrules both.
TEST_F(BattleUnitHealth, ReadinessToAttackAndCast) {
    Load();
    auto hero = Hero();
    hero->SetTurn(1);
    EXPECT_FALSE(hero->CanAttack());
    hero->SetMana(100);
    // Full mana lets the hero act although its turn count is still 1.
    EXPECT_TRUE(hero->CanCastSkill());
    EXPECT_TRUE(hero->CanAttack());
    // Silence takes away the cast, and with the turn count at 1 nothing else allows an action.
    hero->SetItem("silence", 1);
    EXPECT_FALSE(hero->CanCastSkill());
    EXPECT_FALSE(hero->CanAttack());
    hero->SetTurn(0);
    // At turn 0 a silenced unit can still attack, as silence blocks just the skill.
    EXPECT_TRUE(hero->CanAttack());
    hero->Stunned = true;
    EXPECT_FALSE(hero->CanAttack());
    auto monster = Monster();  // no mana bar: never full
    monster->SetTurn(0);
    EXPECT_FALSE(monster->IsManaFull());
    EXPECT_TRUE(monster->CanAttack());
    monster->SetHealth(0);
    EXPECT_FALSE(monster->CanAttack());
}

// The number and order of draws is part of the behaviour: critical and hit are drawn for a miss as
// well, and the fluctuation is drawn only once the attack hits.
TEST_F(BattleUnitHealth, ANormalAttackDrawsCriticalAndHitThenTheFluctuation) {
    // Set before Load, like the table records, so that the loaded fight uses a factor of 1 for the
    // attack.
    Settings.BattleNormalAttack = {1, 1, 1, 1};
    Load();
    auto enemy = Monster(1000, 1000, 50);
    auto target = Hero(100000, 100, 500);

    // A miss: two draws and a miss result.
    enemy->SetBaseAccuracy(0);
    auto missed = enemy->ProcessNormalAttack(target, 1000);
    EXPECT_EQ(Random(), After(2));
    ASSERT_EQ(missed->NormalAttackResults->size(), 1u);
    const auto& miss = *(*missed->NormalAttackResults)[0];
    EXPECT_EQ(miss.ActionResultType, ActionResultType::Health);
    // A miss is still listed, with the same health before and after and a change of 0.
    EXPECT_EQ(std::get<HealthChange>(miss.Result),
              HealthChange(AttackResultEnum::Miss, 100000, 100000, 0, ElementEnum::None));
    // A missed target does not become one of the round's attacked targets.
    EXPECT_TRUE(enemy->CurrentRoundNormalAttackTargets.empty());

    // A hit: three draws; damage (1000/500 + 500) x 1 = 502, fluctuated within +-5%.
    enemy->SetBaseAccuracy(10000);
    // The handlers share this list, so it records the order across hooks of two different units.
    std::vector<std::string> order;
    enemy->BeforeCalculateAttackEvent.Add(
        Handler<BeforeCalculateAtkArgs>(&order, [&](BeforeCalculateAtkArgs&) { order.push_back("before"); }), 0);
    target->ChangeHealthEvent.Add(
        Handler<AttackEventArgs>(&order, [&](AttackEventArgs&) { order.push_back("change"); }), 0);
    enemy->DealtDamageToTargetEvent.Add(
        Handler<AttackEventArgs>(&order,
                                 [&](AttackEventArgs& args) {
                                     EXPECT_EQ(args.EventType, TriggerSkillEvent::DealtDamageToTarget);
                                     EXPECT_EQ(args.Target, target);
                                     order.push_back("dealt " + std::to_string(args.RealDelta));
                                 }),
        0);
    enemy->StartNormalAttackEvent.Add(Handler<AttackEventArgs>(&order,
                                                               [&](AttackEventArgs& args) {
                                                                   EXPECT_EQ(args.EventType,
                                                                             TriggerSkillEvent::StartNormalAttack);
                                                                   order.push_back("start");
                                                               }),
                                      0);
    auto hit = enemy->ProcessNormalAttack(target, 1000);
    // Two draws from the miss and three from the hit, all from one generator.
    EXPECT_EQ(Random(), After(5));
    ASSERT_EQ(hit->NormalAttackResults->size(), 1u);
    const auto [kind, before, after, change, element] = std::get<HealthChange>((*hit->NormalAttackResults)[0]->Result);
    EXPECT_EQ(kind, AttackResultEnum::Hit);
    EXPECT_EQ(before, 100000);
    // 5% of 502 is 25.1, so the damage lies between 476.9 and 527.1; the bounds are those values
    // rounded down.
    EXPECT_GE(-change, 476);
    EXPECT_LE(-change, 527);
    EXPECT_EQ(after, 100000 + change);
    // The damage is applied before the attacker is told of it, and the start hook comes last in
    // spite of its name. Its place matters to handlers that rely on the target's new health.
    EXPECT_EQ(order, (std::vector<std::string>{"before", "change", "dealt " + std::to_string(change), "start"}));
    ASSERT_EQ(enemy->CurrentRoundNormalAttackTargets.size(), 1u);
    // The list holds weak references, so it has to be locked to compare the unit.
    EXPECT_EQ(enemy->CurrentRoundNormalAttackTargets[0].lock(), target);

    // The same attack from the same seed deals the same damage.
    Load();
    auto replayEnemy = Monster(1000, 1000, 50);
    auto replayTarget = Hero(100000, 100, 500);
    // The replay repeats the miss first, because its two draws must be used up before the hit
    // meets the same random values as before.
    replayEnemy->SetBaseAccuracy(0);
    replayEnemy->ProcessNormalAttack(replayTarget, 1000);
    replayEnemy->SetBaseAccuracy(10000);
    auto replayed = replayEnemy->ProcessNormalAttack(replayTarget, 1000);
    EXPECT_EQ(std::get<HealthChange>((*replayed->NormalAttackResults)[0]->Result),
              std::get<HealthChange>((*hit->NormalAttackResults)[0]->Result));
}

// The hook runs before the damage is worked out, so what a handler writes into the record can
// still change the attack.
TEST_F(BattleUnitHealth, ANormalAttacksBeforeCalculateHookMayPierceOrJinxIt) {
    // The same seeded attack with no hook, with a hook that does nothing, and with hooks that pierce or add a
    // jinx: only the last two change the attack, the pierce its kind, the jinx its damage.
    Settings.BattleNormalAttack = {1, 1, 1, 1};
    enum class Hook { None, Idle, Pierce, Jinx };
    const auto attack = [&](Hook hook) {
        // Loading for each attack puts the generator back at its seed, so a difference between two
        // results can come from the hook alone.
        Load();
        auto enemy = Monster(1000, 1000, 50);
        auto target = Hero(100000, 100, 500);
        enemy->SetBaseAccuracy(10000);
        const auto talent = [hook](BeforeCalculateAtkArgs& args) {
            if (hook == Hook::Pierce) args.TriggerPierce = true;
            if (hook == Hook::Jinx) {
                args.TriggerJinx = true;
                args.AdditionRate = 50000;
            }
        };
        if (hook != Hook::None)
            enemy->BeforeCalculateAttackEvent.Add(Handler<BeforeCalculateAtkArgs>(&hook, talent), 0);
        auto result = enemy->ProcessNormalAttack(target, 1000);
        // The same three draws in every variant: neither a pierce nor a jinx may use an extra one.
        EXPECT_EQ(Random(), After(3));
        return std::get<HealthChange>((*result->NormalAttackResults)[0]->Result);
    };
    const HealthChange plain = attack(Hook::None);
    // Makes sure the seed does not give a pierce by itself, as the later check for one would then
    // prove nothing.
    EXPECT_NE(std::get<0>(plain), AttackResultEnum::Pierce);
    EXPECT_EQ(attack(Hook::Idle), plain);
    const HealthChange pierced = attack(Hook::Pierce);
    EXPECT_EQ(std::get<0>(pierced), AttackResultEnum::Pierce);
    const HealthChange jinxed = attack(Hook::Jinx);
    // The jinx leaves the kind of hit alone and works through the damage, which its addition rate
    // raises.
    EXPECT_EQ(std::get<0>(jinxed), std::get<0>(plain));
    EXPECT_LT(std::get<3>(jinxed), std::get<3>(plain)) << "a jinx raises the attack, so the change is more negative";
}

// Two ways an attack that hits can cost no health. A ghost gets an entry of its own kind, while
// damage reduced to zero by a handler leaves the list empty.
TEST_F(BattleUnitHealth, ANormalAttackOnAGhostOrFullyAbsorbedLeavesNoHealthEntry) {
    Load();
    auto enemy = Monster(1000, 1000, 50);
    enemy->SetBaseAccuracy(10000);
    auto ghost = Hero();
    ghost->IsGhost = true;
    auto result = enemy->ProcessNormalAttack(ghost, 1000);
    ASSERT_EQ(result->NormalAttackResults->size(), 1u);
    EXPECT_EQ((*result->NormalAttackResults)[0]->ActionResultType, ActionResultType::Ghost);
    // Critical and hit are drawn before the ghost is noticed, and the fluctuation is not drawn at
    // all.
    EXPECT_EQ(Random(), After(2));
    EXPECT_EQ(ghost->Health(), 1000);

    auto shielded = Hero();
    shielded->ChangeHealthEvent.Add(Handler<AttackEventArgs>(&shielded, [](AttackEventArgs& args) { args.Delta = 0; }),
                                    0);
    result = enemy->ProcessNormalAttack(shielded, 1000);
    EXPECT_TRUE(result->NormalAttackResults->empty());
    EXPECT_EQ(shielded->Health(), 1000);
    // Without a target there is no attack and no record, so a caller has to expect a null result.
    EXPECT_EQ(enemy->ProcessNormalAttack(nullptr, 1000), nullptr);
}

// An attack nobody reads makes none of its results yet takes their indexes, and is otherwise the same attack:
// the same draws, the same damage, the same round target. One whose record only its hooks could read (Unread)
// makes no record at all exactly when no hook it may raise has a handler: the attacker's three attack hooks, the
// target's health and death hooks. Every hook that runs is handed the record the attack returns.
TEST_F(BattleUnitHealth, AnUnrecordedNormalAttackLeavesOutOnlyItsResultsAndAnUnheardOneItsRecord) {
    // The five ways an attack can end, each combined below with each place a handler can sit.
    enum class Kind { Miss, Hit, Kill, Ghost, Absorbed };
    enum class Hook { None, Elsewhere, BeforeCalculate, Dealt, Started, Health, Death };
    // All that must be the same whether or not the attack is recorded. Comparing whole generators
    // shows that leaving out records skips no draw.
    struct Outcome {
        BattleRandom random;
        int64_t health;
        size_t roundTargets;
        // How many result indexes the attack used up. An unlisted attack still has to take them,
        // or later results would be numbered differently.
        int32_t indexes;
        bool deathHookOn;
        bool operator==(const Outcome&) const = default;
    };
    struct Attack {
        Outcome outcome;
        std::shared_ptr<NewAttackResult> result;
        std::vector<std::shared_ptr<NewAttackResult>> seen;
    };
    const auto attack = [&](Kind kind, Hook hook, NormalAttackRecord record) {
        Load();
        Attack made;
        auto enemy = Monster(1000, 1000, 50);
        // 10 health is far below the damage of this attack, so the Kill case ends in death, while
        // 100000 is far above it.
        auto target = Hero(kind == Kind::Kill ? 10 : 100000, 100, 500);
        enemy->SetBaseAccuracy(kind == Kind::Miss ? 0 : 10000);
        target->IsGhost = kind == Kind::Ghost;
        // Keeps the result each handler was handed, to compare it later with the one the attack
        // returns.
        const auto seen = [&made](BattleUnitEventArgs& args) { made.seen.push_back(args.Result); };
        // The Absorbed case needs a health handler to cancel the damage. It uses the target's
        // address as identity, so the Health hook's handler can be added beside it instead of
        // being taken for the same one.
        if (kind == Kind::Absorbed)
            target->ChangeHealthEvent.Add(Handler<AttackEventArgs>(&target,
                                                                   [&](AttackEventArgs& args) {
                                                                       args.Delta = 0;
                                                                       seen(args);
                                                                   }),
                                          0);
        switch (hook) {
            case Hook::None:
                break;
            case Hook::Elsewhere:  // a handler on a hook the attack does not raise
                enemy->RoundOverEvent.Add(Handler<BattleUnitEventArgs>(&made, seen), 0);
                break;
            case Hook::BeforeCalculate:
                enemy->BeforeCalculateAttackEvent.Add(Handler<BeforeCalculateAtkArgs>(&made, seen), 0);
                break;
            case Hook::Dealt:
                enemy->DealtDamageToTargetEvent.Add(Handler<AttackEventArgs>(&made, seen), 0);
                break;
            case Hook::Started:
                enemy->StartNormalAttackEvent.Add(Handler<AttackEventArgs>(&made, seen), 0);
                break;
            case Hook::Health:
                target->ChangeHealthEvent.Add(Handler<AttackEventArgs>(&made, seen), 0);
                break;
            case Hook::Death:
                target->DeadEvent.Add(Handler<AttackEventArgs>(&made, seen), 0);
                break;
        }
        // The counter runs on from attack to attack, so the difference before and after is what
        // belongs to this one.
        const int32_t before = ActionResult::Sequence();
        made.result = enemy->ProcessNormalAttack(target, 1000, record);
        if (made.result) EXPECT_EQ(made.result->Attacker, enemy);
        made.outcome = {Random(), target->Health(), enemy->CurrentRoundNormalAttackTargets.size(),
                        ActionResult::Sequence() - before, target->DeadEvent.IsEnable};
        return made;
    };
    const struct {
        Kind kind;
        size_t results;
        bool damaged;
    } cases[] = {{Kind::Miss, 1, false},
                 {Kind::Hit, 1, true},
                 {Kind::Kill, 1, true},
                 {Kind::Ghost, 1, false},
                 {Kind::Absorbed, 0, false}};
    size_t raised = 0;
    for (const auto& c : cases) {
        for (const Hook hook : {Hook::None, Hook::Elsewhere, Hook::BeforeCalculate, Hook::Dealt, Hook::Started,
                                Hook::Health, Hook::Death}) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << static_cast<int>(c.kind) << " hook " << static_cast<int>(hook));
            // The fully listed attack is the reference against which both reduced modes are
            // measured.
            const Attack listed = attack(c.kind, hook, NormalAttackRecord::Listed);
            ASSERT_TRUE(listed.result);
            EXPECT_EQ(listed.result->NormalAttackResults->size(), c.results);
            EXPECT_EQ(listed.outcome.indexes, static_cast<int32_t>(c.results));
            EXPECT_EQ(listed.outcome.health < (c.kind == Kind::Kill ? 10 : 100000), c.damaged);
            EXPECT_EQ(listed.outcome.deathHookOn, c.kind != Kind::Kill) << "a death is announced once";
            for (const auto& record : listed.seen) EXPECT_EQ(record, listed.result);
            for (const NormalAttackRecord mode : {NormalAttackRecord::Kept, NormalAttackRecord::Unread}) {
                SCOPED_TRACE(mode == NormalAttackRecord::Kept ? "kept" : "unread");
                const Attack other = attack(c.kind, hook, mode);
                EXPECT_EQ(other.outcome, listed.outcome);
                // What counts is whether a handler is registered, not whether it runs: one on the
                // death hook calls for a record even when the target survives. Absorbed is always
                // handled because of its own health handler.
                const bool handled = c.kind == Kind::Absorbed || (hook != Hook::None && hook != Hook::Elsewhere);
                EXPECT_EQ(other.result != nullptr, mode == NormalAttackRecord::Kept || handled);
                // The list exists but stays empty, so readers can look at it without first
                // checking for its presence.
                if (other.result) EXPECT_TRUE(other.result->NormalAttackResults->empty());
                EXPECT_EQ(other.seen.size(), listed.seen.size());
                // With no record returned there must have been no call either; otherwise each
                // handler saw exactly the returned one.
                for (const auto& record : other.seen) EXPECT_EQ(record, other.result);
                raised += other.seen.size();
            }
        }
    }
    // Guards against passing for nothing: had no handler run, the comparisons of seen records
    // above would have had nothing to compare.
    EXPECT_GT(raised, 0u) << "the hooks ran";
}

TEST_F(BattleUnitHealth, ASummonBeyondThreeMinionsReplacesTheOldest) {
    Load();
    // Reset so that the count below covers the summons of this test alone.
    Fight().SummonMinionNums = 0;
    auto owner = Hero(1000);
    auto enemy = Monster();
    TargetEffectResult effects(nullptr);
    for (const char* id : {"a", "b", "c"}) owner->AddMinion(MinionRecord(id, 1000), owner, effects);
    auto oldest = owner->Minions.back();
    EXPECT_EQ(oldest->Id, "a");
    // Drops the entries of the first three summons, leaving the list to the fourth.
    effects.ActionResults.reset();
    // The enemy is the summoner while the minion still joins the owner's side, which separates who
    // summoned it from whom it belongs to.
    owner->AddMinion(MinionRecord("d", 1000), enemy, effects);
    ASSERT_EQ(owner->Minions.size(), 3u);
    EXPECT_EQ(owner->Minions[0]->Id, "d");
    EXPECT_EQ(owner->Minions[2]->Id, "b");
    // The removal is listed before the addition, so someone following the entries in order never
    // holds four minions.
    ASSERT_EQ(effects.ActionResults->size(), 2u);
    EXPECT_EQ((*effects.ActionResults)[0]->ActionResultType, ActionResultType::RemoveMinion);
    EXPECT_EQ(std::get<std::shared_ptr<Minion>>((*effects.ActionResults)[0]->Result), oldest);
    EXPECT_EQ((*effects.ActionResults)[1]->ActionResultType, ActionResultType::AddMinion);
    // Only summons by the player's side count.
    EXPECT_EQ(Fight().SummonMinionNums, 3);
    // A minion stands for its owner.
    const auto& minion = *owner->Minions[0];
    // Colour, side and defence come from the owner. Accuracy and critical do not, and the turn
    // matches the 2 skill turns of the record.
    EXPECT_EQ(minion.Element(), ElementEnum::Yellow);
    EXPECT_FALSE(minion.IsEnemy());
    EXPECT_EQ(minion.Defence(), owner->Defence());
    EXPECT_EQ(minion.Accuracy(), 10000);
    EXPECT_EQ(minion.Critical(), 0);
    EXPECT_EQ(minion.Turn(), 2);
    EXPECT_EQ(minion.GdsSkill(), nullptr);
}

// The charge is used in a separate step after the death: the fatal hit leaves the unit dead with
// the charge intact, and processing it restores the set health.
TEST_F(BattleUnitHealth, AWillReviveChargeBringsADeadUnitBack) {
    Load();
    auto unit = Hero(1000);
    unit->WillRevive = 1;
    unit->WillReviveHp = 300;
    auto results = std::make_shared<NewAttackResult>();
    unit->ProcessWillRevive(results);  // alive: nothing
    // For a living unit the list is not even created, so the result stays as if nothing had been
    // asked.
    EXPECT_FALSE(results->NormalAttackResults.has_value());

    // The damage is twice the maximum health, so the unit surely dies and the charge becomes
    // usable.
    unit->ChangeHealth(-2000, nullptr, nullptr, nullptr, false, false);
    EXPECT_TRUE(unit->IsWillRevive());
    unit->ProcessWillRevive(results);
    EXPECT_EQ(unit->Health(), 300);
    // Charge and stored health are both cleared, so the same charge cannot bring the unit back
    // twice.
    EXPECT_EQ(unit->WillRevive, 0);
    EXPECT_EQ(unit->WillReviveHp, 0);
    // The death had switched the hook off; without this a second death would go unannounced.
    EXPECT_TRUE(unit->DeadEvent.IsEnable);
    ASSERT_EQ(results->NormalAttackResults->size(), 2u);
    EXPECT_EQ(std::get<HealthChange>((*results->NormalAttackResults)[0]->Result),
              HealthChange(AttackResultEnum::HealthChange, 0, 0, 300, ElementEnum::None));
    // Then the buffs as the revival left them.
    EXPECT_EQ((*results->NormalAttackResults)[1]->ActionResultType, ActionResultType::Buff);
}

// Both calls are made twice, once alive and once at 0 health, and the single pair of entries shows
// that the dead unit raised neither hook.
TEST_F(BattleUnitHealth, RoundEndHooksRunForLivingUnitsOnly) {
    Load();
    auto unit = Hero();
    std::vector<std::string> calls;
    unit->BeforeRoundOverEvent.Add(Handler<BattleUnitEventArgs>(&calls,
                                                                [&](BattleUnitEventArgs& args) {
                                                                    EXPECT_EQ(args.EventType,
                                                                              TriggerSkillEvent::BeforeRoundOver);
                                                                    calls.push_back("before");
                                                                }),
                                   0);
    unit->RoundOverEvent.Add(Handler<BattleUnitEventArgs>(&calls,
                                                          [&](BattleUnitEventArgs& args) {
                                                              EXPECT_EQ(args.EventType, TriggerSkillEvent::RoundOver);
                                                              calls.push_back("over");
                                                          }),
                             0);
    unit->BeforeRoundOver(nullptr);
    unit->OnRoundOver(nullptr);
    unit->SetHealth(0);
    unit->BeforeRoundOver(nullptr);
    unit->OnRoundOver(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "over"}));
}

}  // namespace
