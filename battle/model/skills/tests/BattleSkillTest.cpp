/*
 * Builds small skill and effect records, casts them in a fight of heroes and monsters, and checks
 * the outcome through unit bonuses, result lists and the state of the random generator. The
 * fixtures share one pattern: SetUp registers effects first, then the skills that name them, and
 * Start opens the fight with a seed before a cast is made. Comparing the generator with the one
 * After builds pins down how many draws the code made and over which ranges, so an added, dropped
 * or reordered draw fails a test even when the visible result is the same. Further tests cover
 * target choice, shared formulas and recycled evaluators, the target's answer to an effect, and
 * the pawn counts a cast takes from the board.
 */
#include <array>
#include <cmath>
#include <functional>

#include "base/Exceptions.h"
#include "battle/model/skills/SkillItemChangeUnifiedAttr.h"
#include "battle/model/skills/SkillResets.h"
#include "battle/model/skills/tests/SkillTestSupport.h"
#include "battle/model/units/Minion.h"
#include "foundation/CloneContext.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/skills/GdsMinion.h"
#include "gamedata/skills/GdsSkillItemData.h"

namespace {

using skilltest::ChangeAttr;
using skilltest::Json;

// The targets found, in order.
BattleSkill::UnitList TargetsFound(const SkillTargets& targets) {
    // Rebuilds the list as a UnitList, because the pool allocator makes TargetList a type of its
    // own that does not compare with a plain list.
    return {targets.AllTargets.begin(), targets.AllTargets.end()};
}

// A seed whose first Next(100) is roll.
int32_t SeedRolling(int32_t roll) {
    // The search has no upper bound, so roll must be a value Next(100) can return, 0 to 99; with
    // another value the loop would find no seed to stop at.
    for (int32_t seed = 0;; ++seed)
        if (BattleRandom(seed).Next(100) == roll) return seed;
}

// Registers the records but does not call Start, so that each test can choose its own seed or set
// up the monsters before it casts.
class BattleSkillTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        // The related effect is tied to this one alone: a cast that picks "two" leaves the
        // caster's defence untouched, which is how the tests tell the two paths apart.
        Effect({.id = "one", .data = ChangeAttr(0, "attack_bonus", "1"), .related = {"back"}});
        Effect({.id = "two", .data = ChangeAttr(0, "attack_bonus", "2")});
        // Runs after "one" on the caster.
        Effect({.id = "back", .data = ChangeAttr(0, "defence_bonus", "1"), .target = SkillEffectObject::Caster});
        // The condition does not hold in these fights, so the effect stays in its sub-skill but is
        // not applied.
        Effect(
            {.id = "never", .data = ChangeAttr(0, "attack_bonus", "1"), .conditions = Json::parse(R"([["3", [-1]]])")});
        // The value depends on how often this kind has hit the same target in the cast: 100 the
        // first time, 50 the second.
        Effect({.id = "rep", .data = ChangeAttr(0, "attack_bonus", "repeatAttenuation(100, 0.5)")});
        Effect({.id = "all", .data = ChangeAttr(0, "attack_bonus", "1"), .target = SkillEffectObject::OpponentAll});
        // With no target kind this effect breaks the chain: a derived effect placed after it finds
        // no targets to take over.
        Effect({.id = "gap", .data = ChangeAttr(0, "attack_bonus", "1"), .target = SkillEffectObject::None});
        // Chooses nobody itself but reuses the targets of the effect before it, so its place in a
        // sub-skill's list matters.
        Effect({.id = "derived",
                .data = ChangeAttr(0, "defence_bonus", "1"),
                .target = SkillEffectObject::DerivedTargets});
        Effect(
            {.id = "random", .data = ChangeAttr(0, "attack_bonus", "1"), .target = SkillEffectObject::EnemyRandomOne});
        // The weights sum to 100, the range of the first draw: rolls 0 to 29 pick "one", rolls 30
        // to 99 pick "two".
        Skill("weights", {{30, {"one"}}, {70, {"two"}}});
        Skill("never", {{1, {"never"}}});
        // The same effect is listed twice on purpose, so that one cast hits its target two times
        // with the same kind.
        Skill("repeat", {{1, {"rep", "rep"}}});
        Skill("derived", {{1, {"all", "derived"}}});
        Skill("gap", {{1, {"all", "gap", "derived"}}});
        Skill("random", {{1, {"random", "random", "all"}}});
    }

    // Draws of one cast of a single-effect skill on a valid chosen enemy: the sub-skill, the cast's
    // variables, the taunt search over three slots, the hit test, the next roll.
    static BattleRandom AfterOneCast(int32_t seed) { return After(seed, {100, 10000, 3, 10000, 10000}); }
};

// A roll picks the first sub-skill whose running weight exceeds it. With weights 30 and 70 the
// running sums are 30 and 100, so 29 still falls to the first and 30 to the second.
TEST_F(BattleSkillTest, TheRollPicksTheSubSkillByRunningWeight) {
    struct Case {
        int32_t roll;
        int64_t bonus;  // 1 from the first sub-skill, 2 from the second
    };
    // 29 and 30 are the two sides of the border, 0 and 99 the ends of the range; an off-by-one
    // comparison would show at one of them.
    for (const Case& c : {Case{0, 1}, Case{29, 1}, Case{30, 2}, Case{99, 2}}) {
        const int32_t seed = SeedRolling(c.roll);
        // Start fills the list again, so it is emptied first; otherwise index 0 could still name a
        // monster of the previous fight.
        monsters.clear();
        Start(seed);
        auto skill = Cast("weights", hero0, 0);
        auto result = skill->Fire();
        EXPECT_EQ(monsters[0]->AttackBonus(), c.bonus) << "roll " << c.roll;
        EXPECT_EQ(result->Skill, skill);
        EXPECT_EQ(result->Attacker, hero0);
        if (c.bonus == 1) {
            // The related effect on the caster costs one more draw of 10000 than a cast without
            // it.
            EXPECT_EQ(Random(), After(seed, {100, 10000, 3, 10000, 10000, 10000})) << "with the related effect";
            EXPECT_EQ(hero0->DefenceBonus(), 1);
        } else {
            EXPECT_EQ(Random(), AfterOneCast(seed));
        }
    }
}

// A miss must use up the same draws as a hit, or the rolls of the rest of the fight would depend
// on the outcome. It also has to be reported, as an action result and through the attacker's miss
// event.
TEST_F(BattleSkillTest, AMissedTargetStillDrawsShowsAMissAndStopsTheRelatedEffects) {
    // Roll 0 picks "one", the sub-skill with a related effect, so that its absence after the miss
    // means something.
    const int32_t seed = SeedRolling(0);
    Start(seed);
    // The dodge is ten times the range of the hit draw, so the attack misses whatever the seed
    // rolls.
    monsters[0]->SetBaseDodge(100000);
    int misses = 0;
    // The address of the counter serves as the key of the handler; the handler writes to the local
    // by reference, so it must not be raised after this test has ended.
    hero0->ActiveAttackMissEvent.Add({&misses, &misses,
                                      [&](BaseModelObject*, ActiveAttackMiss& miss) {
                                          ++misses;
                                          EXPECT_EQ(miss.Defender, monsters[0]);
                                      }},
                                     0);
    auto result = Cast("weights", hero0, 0)->Fire();
    EXPECT_EQ(Random(), AfterOneCast(seed));
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(monsters[0]->AttackBonus(), 0);
    EXPECT_EQ(hero0->DefenceBonus(), 0);  // nothing applied: no related effect
    // An assertion that stops the test, because front() on an empty list would be undefined
    // behaviour. The same guard stands before the action results below.
    ASSERT_EQ(result->TargetEffectResult->size(), 1u);
    const auto& effect = *result->TargetEffectResult->front();
    EXPECT_EQ(effect.TargetEffectItemId, "one");
    // Copied into a plain vector of bool, since the pool allocator gives the flags another type.
    // The single true says that the missed target is still shown.
    EXPECT_EQ(std::vector<bool>(effect.Targets->IsShowEffect.begin(), effect.Targets->IsShowEffect.end()),
              std::vector<bool>{true});
    ASSERT_EQ(effect.ActionResults->size(), 1u);
    // std::get throws if the result holds another alternative, so this line also checks that a
    // miss is delivered as a health change.
    EXPECT_EQ(std::get<HealthChange>(effect.ActionResults->front()->Result),
              HealthChange(AttackResultEnum::Miss, 1000, 1000, 0, ElementEnum::None));
}

TEST_F(BattleSkillTest, FailedConditionsShowNothingButStillRedraw) {
    Start(7);
    auto result = Cast("never", hero0, 0)->Fire();
    // The first range is 1, the whole weight of the skill. Compared with a cast that applies, one
    // draw of 10000 is gone: the hit test is not reached when the conditions fail.
    EXPECT_EQ(Random(), After(7, {1, 10000, 3, 10000}));
    EXPECT_EQ(monsters[0]->AttackBonus(), 0);
    EXPECT_TRUE(result->TargetEffectResult->empty());  // an effect result without actions is dropped
}

TEST_F(BattleSkillTest, RepeatedHitsOfOneTargetAreCountedAndAttenuated) {
    Start();
    auto skill = Cast("repeat", hero0, 1);
    skill->Fire();
    EXPECT_EQ(monsters[1]->AttackBonus(), 150);  // 100, then floor(100 x 0.5)
    // The key is the target's guid followed directly by the name of the effect kind, here "m1" and
    // "ChangeUnifiedAttr"; the count is kept on the skill, so it starts afresh with a new cast.
    EXPECT_EQ(skill->EffectTargetTimes->at("m1ChangeUnifiedAttr"), 2);
}

// The lookup takes guid and kind apart but must behave as if they had been joined without a
// separator. Splits of the same text at different places therefore share one count.
TEST(BattleSkillTargetTimesTest, CountsAreKeptPerWholeKeyOfGuidAndKind) {
    BattleSkill::TargetTimes times;
    struct Step {
        std::string_view guid, kind;
        int32_t count;  // after the step's increment
    };
    const Step steps[] = {
        {"m1", "ChangeUnifiedAttr", 1},
        {"m2", "ChangeUnifiedAttr", 1},
        {"m1", "HealHp", 1},
        {"m1", "ChangeUnifiedAttr", 2},
        {"m1C", "hangeUnifiedAttr", 3},  // the same whole key as m1 + ChangeUnifiedAttr
        {"m", "1HealHp", 2},
        {"", "m2ChangeUnifiedAttr", 2},
        {"m1Change", "", 1},  // a prefix of another key is a key of its own
    };
    for (const Step& step : steps) {
        // Count hands out a reference to the stored number and starts a new key at zero, so the
        // increment below is what records the hit.
        int32_t& count = times.Count(step.guid, step.kind);
        ++count;
        EXPECT_EQ(count, step.count) << step.guid << " " << step.kind;
    }
    // Eight steps lead to four whole keys, with counts 3, 2, 2 and 1.
    EXPECT_EQ(times.size(), 4u);
    EXPECT_EQ(times.at("m1ChangeUnifiedAttr"), 3);
    EXPECT_EQ(times.at("m1HealHp"), 2);
    EXPECT_EQ(times.at("m1Change"), 1);
    // "m1" begins several stored keys but is none itself; at() must compare whole keys and throw
    // instead of adding an entry.
    EXPECT_THROW(times.at("m1"), std::out_of_range);
}

TEST_F(BattleSkillTest, DerivedTargetsFollowThePreviousEffect) {
    Start();
    // Killed before the cast, so neither the effect on all opponents nor the derived one may reach
    // it.
    monsters[2]->SetHealth(0);
    Cast("derived", hero0)->Fire();
    EXPECT_EQ(monsters[0]->DefenceBonus(), 1);
    EXPECT_EQ(monsters[1]->DefenceBonus(), 1);
    EXPECT_EQ(monsters[2]->DefenceBonus(), 0);  // filtered out: dead
    // An effect without a target kind copies no target list: the derived effect after it reaches nobody.
    Cast("gap", hero0)->Fire();
    // Still 1 from the first cast: the derived effect of this one had an empty list to follow.
    EXPECT_EQ(monsters[0]->DefenceBonus(), 1);
    // One from each of the two casts, which shows that the effect ahead of the gap did run the
    // second time.
    EXPECT_EQ(monsters[0]->AttackBonus(), 2);
}

TEST_F(BattleSkillTest, ACastReplaysDrawForDraw) {
    // Random picks and hit tests from one seed: a second run of the same cast makes the same choices.
    auto run = [&](int32_t seed) {
        monsters.clear();
        Start(seed);
        // Half of the 10000 range, so hits on this monster really depend on the roll; with no
        // dodge the replay would prove nothing about the hit test.
        monsters[1]->SetBaseDodge(5000);
        Cast("random", hero0)->Fire();
        std::vector<int64_t> print;
        for (const auto& monster : monsters) print.push_back(monster->AttackBonus());
        // The generator's state is returned with the bonuses, because two runs could end with
        // equal bonuses after a different number of draws.
        return std::make_pair(print, Random());
    };
    for (int32_t seed : {1, 99, 4242}) {
        const auto first = run(seed);
        const auto second = run(seed);
        EXPECT_EQ(first.first, second.first) << seed;
        EXPECT_EQ(first.second, second.second) << seed;
    }
}

// Calls FindTarget directly on a cast that is not fired, so the tests see the choice of targets
// and its draws without hit tests or applied effects.
class TargetTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        auto effect = [&](const std::string& id, SkillEffectObject kind, Json conditions = Json::array()) {
            Effect({.id = id, .data = ChangeAttr(0, "attack_bonus", "1"), .target = kind, .conditions = conditions});
        };
        effect("target", SkillEffectObject::Target);
        effect("self", SkillEffectObject::SelfTarget);
        effect("edge", SkillEffectObject::EdgeAttack);
        effect("nearby", SkillEffectObject::CasterAndNearBy);
        effect("derived", SkillEffectObject::DerivedTargets);
        // The condition turns down the monsters as candidates, which forces the random pick to
        // scan the slots to the end and use its fallback.
        effect("refused", SkillEffectObject::Target, Json::parse(R"([["5", ["0"]]])"));
        Skill("s", {{1, {"target"}}});
        // The tests compare with generators built from seed 31. Making the cast draws nothing, so
        // the first draw seen afterwards belongs to the target search.
        Start(31);
        skill = Cast("s", hero0);
    }

    // An index of -1 stands for no chosen slot. The last argument is null, so a pick that needs
    // condition variables has to make them itself, which costs a draw.
    std::shared_ptr<SkillTargets> Find(const std::string& effect, int32_t index,
                                       const std::shared_ptr<SkillTargets>& derived = nullptr) {
        return skill->FindTarget(Item(*skill, effect), index, derived, nullptr);
    }

    std::shared_ptr<BattleSkill> skill;
};

TEST_F(TargetTest, TheTauntSearchDrawsForOpponentKindsOnly) {
    auto found = Find("target", 1);
    EXPECT_EQ(found->MainTarget, monsters[1]);
    EXPECT_EQ(TargetsFound(*found), BattleSkill::UnitList{monsters[1]});
    EXPECT_EQ(Random(), After(31, {3}));  // nobody taunts, still one draw; the valid slot makes none

    // The same index 1 now names a slot on the caster's own side, so it yields a hero and needs no
    // taunt search.
    auto self = Find("self", 1);
    EXPECT_EQ(self->MainTarget, hero1);
    EXPECT_EQ(Random(), After(31, {3}));  // no draw at all

    // A taunting monster takes precedence over a chosen slot, even though slot 0 is valid and its
    // monster is alive.
    monsters[2]->IsTaunt = true;
    EXPECT_EQ(Find("target", 0)->MainTarget, monsters[2]);
}

TEST_F(TargetTest, EdgeAttackTakesBothEnds) {
    // The ends are the first and last living monsters, in slot order.
    EXPECT_EQ(TargetsFound(*Find("edge", -1)), (BattleSkill::UnitList{monsters[0], monsters[2]}));
    monsters[0]->SetHealth(0);
    monsters[2]->SetHealth(0);
    // With one monster left, both ends are the same unit and it is listed twice, so the effect
    // goes to it two times. The list must not be made free of duplicates.
    EXPECT_EQ(TargetsFound(*Find("edge", -1)), (BattleSkill::UnitList{monsters[1], monsters[1]}));
    monsters[1]->IsTaunt = true;
    // A taunt does not reduce the list to one entry either; the taunting unit fills both places.
    EXPECT_EQ(TargetsFound(*Find("edge", -1)), (BattleSkill::UnitList{monsters[1], monsters[1]}));
}

TEST_F(TargetTest, ARandomPickFallsBackToTheLastScannedSlot) {
    // The first draw is the taunt search, the second the slot where the scan begins. The scan goes
    // round the three slots, so it ends at start + 2 modulo 3: from 1 it visits 1, 2, 0.
    const int32_t start = After(31, {3}).Next(3);  // after the taunt search
    auto found = Find("refused", -1);
    const auto& last = monsters[static_cast<size_t>((start + 2) % 3)];
    EXPECT_EQ(found->MainTarget, last);
    EXPECT_EQ(Random(), After(31, {3, 3, 10000}));  // the pick made its own variables

    // When that slot holds nobody selectable, nothing is found.
    monsters.clear();
    // The same seed gives the same starting slot, so the slot computed above is again the last one
    // scanned.
    Start(31);
    skill = Cast("s", hero0);
    monsters[static_cast<size_t>((start + 2) % 3)]->SetHealth(0);
    found = Find("refused", -1);
    EXPECT_EQ(found->MainTarget, nullptr);
    // The list holds one null entry and is not empty, so code that walks the targets has to expect
    // a null unit.
    EXPECT_EQ(TargetsFound(*found), BattleSkill::UnitList{nullptr});
}

TEST_F(TargetTest, NearbyHeroesAndDerivedTargets) {
    auto hero2 = Hero();
    Fight().Heroes[2] = hero2;
    // hero1 stands in slot 1 and has a neighbour on both sides; the expected order is the caster,
    // then the lower slot, then the upper one.
    auto middle = Cast("s", hero1);
    auto nearby = middle->FindTarget(Item(*middle, "nearby"), -1, nullptr, nullptr);
    EXPECT_EQ(TargetsFound(*nearby), (BattleSkill::UnitList{hero1, hero0, hero2}));
    EXPECT_EQ(nearby->MainTarget, hero1);

    auto derived = std::make_shared<SkillTargets>();
    derived->AllTargets = {monsters[0], monsters[1]};
    derived->MainTarget = monsters[1];
    // The unit dies after the derived targets were recorded, so the filter for the living must run
    // when the list is reused, not when it is made.
    monsters[0]->SetHealth(0);
    auto found = Find("derived", -1, derived);
    EXPECT_EQ(TargetsFound(*found), BattleSkill::UnitList{monsters[1]});
    EXPECT_EQ(found->MainTarget, monsters[1]);
    // Copy leaves the target list out, and the primary target it does carry is not enough to
    // derive a target from.
    EXPECT_TRUE(Find("derived", -1, derived->Copy())->AllTargets.empty());
}

// The kinds below pick by derived targets, the chosen index or a single selectable candidate, so that every
// row has one answer whatever the draws. Heroes stand in slots 0 to 2, the monsters in one wave.
TEST_F(TargetTest, TheRemainingKindsChooseAsTheirRulesSay) {
    using K = SkillEffectObject;
    // The effect ids are built from the number of the kind, and the loop at the end builds them
    // the same way to find the record.
    for (K kind : {K::MinionOwner, K::SelvesAllExceptSelf, K::TargetAndLinks, K::VelkorExtra, K::AllyRandomOne,
                   K::SelfTargetAndNearby, K::CurrentRoundNormalAttackTargets})
        Effect({.id = "kind" + std::to_string(static_cast<int32_t>(kind)),
                .data = ChangeAttr(0, "attack_bonus", "1"),
                .target = kind});
    // SetUp has already started a fight; this test starts another after adding its effects, so the
    // old monsters are cleared and the casts below use the new ones.
    monsters.clear();
    Start(31);
    auto hero2 = Hero();
    Fight().Heroes[2] = hero2;
    GdsMinion minionRecord(skilltest::MinionRow("mini", 1000));
    const auto minion = std::make_shared<Minion>(*hero1, minionRecord, nullptr);
    // Deliberately not in slot order, so that the rows show the stored order being kept.
    hero0->CurrentRoundNormalAttackTargets = {monsters[2], monsters[0]};

    using Units = BattleSkill::UnitList;
    // Sets the list and the primary target together, as kinds may read either of them.
    const auto derivedOn = [](const std::shared_ptr<BattleUnit>& main) {
        auto derived = std::make_shared<SkillTargets>();
        derived->AllTargets = {main};
        derived->MainTarget = main;
        return derived;
    };
    struct Case {
        const char* name;
        K kind;
        std::shared_ptr<BattleUnit> caster;
        int32_t index;
        std::shared_ptr<SkillTargets> derived;
        std::function<void()> before;  // health changes for the row
        Units all;
        // Null where the kind sets no primary target, even if it found units.
        std::shared_ptr<BattleUnit> main;
    };
    // The units are captured by value, because the returned function runs in the loop below, long
    // after the vector passed in has gone.
    const auto kill = [](std::vector<std::shared_ptr<BattleUnit>> units) {
        return [units] {
            for (const auto& unit : units) unit->SetHealth(0);
        };
    };
    // The expected lists are compared in order. In "chosen self and its neighbour", for example,
    // slot 2 is the last hero slot, so hero2 comes first and hero1 is its one neighbour. Rows that
    // would pick at random kill units until a single candidate is left, as with the two dead
    // monsters that leave monsters[1].
    const std::vector<Case> cases = {
        {"a minion's owner", K::MinionOwner, minion, -1, nullptr, {}, {hero1}, nullptr},
        {"a caster that is no minion", K::MinionOwner, hero0, -1, nullptr, {}, {}, nullptr},
        {"the selves but the caster", K::SelvesAllExceptSelf, hero1, -1, nullptr, {}, {hero0, hero2}, nullptr},
        {"links from the derived target",
         K::TargetAndLinks,
         hero0,
         -1,
         derivedOn(monsters[1]),
         {},
         {monsters[1]},
         nullptr},
        {"links from the chosen slot", K::TargetAndLinks, hero0, 2, nullptr, {}, {monsters[2]}, nullptr},
        {"velkor alone: the one alive",
         K::VelkorExtra,
         hero0,
         -1,
         nullptr,
         kill({monsters[0], monsters[2]}),
         {monsters[1]},
         nullptr},
        {"velkor excludes the derived target",
         K::VelkorExtra,
         hero0,
         -1,
         derivedOn(monsters[1]),
         kill({monsters[0]}),
         {monsters[2]},
         nullptr},
        {"velkor falls back on the derived target",
         K::VelkorExtra,
         hero0,
         -1,
         derivedOn(monsters[1]),
         kill({monsters[0], monsters[2]}),
         {monsters[1]},
         nullptr},
        {"ally pick keeps a derived opponent",
         K::AllyRandomOne,
         hero0,
         -1,
         derivedOn(monsters[1]),
         {},
         {monsters[1]},
         monsters[1]},
        {"ally pick over the living selves",
         K::AllyRandomOne,
         hero0,
         -1,
         nullptr,
         kill({hero0, hero2}),
         {hero1},
         hero1},
        {"own derived target and its neighbours",
         K::SelfTargetAndNearby,
         hero0,
         -1,
         derivedOn(hero1),
         {},
         {hero1, hero0, hero2},
         hero1},
        {"chosen self and its neighbour", K::SelfTargetAndNearby, hero0, 2, nullptr, {}, {hero2, hero1}, hero2},
        {"this round's normal attack targets",
         K::CurrentRoundNormalAttackTargets,
         hero0,
         -1,
         nullptr,
         {},
         {monsters[2], monsters[0]},
         nullptr},
        {"without the fallen",
         K::CurrentRoundNormalAttackTargets,
         hero0,
         -1,
         nullptr,
         kill({monsters[0]}),
         {monsters[2]},
         nullptr},
    };
    for (const Case& c : cases) {
        // Everyone is brought back to full health first, because the kills of one row would
        // otherwise narrow the choice in the next.
        for (const auto& unit :
             std::vector<std::shared_ptr<BattleUnit>>{hero0, hero1, hero2, monsters[0], monsters[1], monsters[2]})
            unit->SetHealth(1000);
        // Rows without a change hold an empty function, and calling that would throw.
        if (c.before) c.before();
        auto cast = Cast("s", c.caster);
        const std::string effect = "kind" + std::to_string(static_cast<int32_t>(c.kind));
        auto found = cast->FindTarget(Item(*cast, effect), c.index, c.derived, nullptr);
        EXPECT_EQ(TargetsFound(*found), c.all) << c.name;
        EXPECT_EQ(found->MainTarget, c.main) << c.name;
    }
}

// Works on single effect instances made from a cast of hero0; the cast itself is not fired.
class SkillItemTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        Effect({.id = "attr", .data = ChangeAttr(0, "attack_bonus", "1")});
        Effect({.id = "skillAttack", .data = Json::parse(R"(["5", []])")});
        Effect({.id = "scaled", .data = ChangeAttr(0, "attack_bonus", "CasterAtk * 2 + TargetDefence")});
        Effect({.id = "tripled", .data = ChangeAttr(0, "attack_bonus", "CasterAtk * 3 + TargetDefence")});
        // The unclosed bracket does no harm while the record is registered; the formula is split
        // when an instance of the effect is created.
        Effect({.id = "broken", .data = ChangeAttr(0, "attack_bonus", "CasterAtk * (2")});
        Skill("s", {{1, {"attr"}}});
        Start();
        skill = Cast("s", hero0);
    }
    std::shared_ptr<BattleSkill> skill;
};

TEST_F(SkillItemTest, CreateMakesTheClassOfTheKind) {
    auto attr = Item(*skill, "attr");
    EXPECT_NE(dynamic_cast<SkillItemChangeUnifiedAttr*>(attr.get()), nullptr);
    EXPECT_EQ(attr->Type(), SkillEffectItemType::ChangeUnifiedAttr);
    EXPECT_NE(attr->FormulaTokens, nullptr);
    auto none = Item(*skill, "skillAttack");  // a kind without data
    EXPECT_NE(dynamic_cast<SkillItemNone*>(none.get()), nullptr);
    EXPECT_EQ(none->Type(), SkillEffectItemType::None);
    // A null record gives an instance of the empty kind, not a null pointer, so the caller can use
    // what it gets back.
    EXPECT_NE(dynamic_cast<SkillItemNone*>(SkillItem::Create(skill.get(), nullptr).get()), nullptr);

    // Data of a class derived from the kind's own is still the kind's data.
    struct DerivedData : GdsSkillItemDataChangeUnifiedAttr {};
    auto data = std::make_shared<DerivedData>();
    // Assigns just the base part: the object keeps its derived type and takes over the real data
    // of "attr". An exact comparison of types in Create would reject it.
    static_cast<GdsSkillItemDataChangeUnifiedAttr&>(*data) =
        dynamic_cast<const GdsSkillItemDataChangeUnifiedAttr&>(*EffectRecord("attr")->EffectItemData);
    // A copy of the record, so that swapping its data does not touch the registered one.
    GdsSkillEffectItem record = *EffectRecord("attr");
    record.EffectItemData = data;
    auto derived = SkillItem::Create(skill.get(), &record);
    ASSERT_NE(dynamic_cast<SkillItemChangeUnifiedAttr*>(derived.get()), nullptr);
    EXPECT_EQ(derived->FormulaTokens, attr->FormulaTokens);
}

// The instances of a record share its split formulas; each still evaluates them with its own evaluator over its own
// variables, in any order, and a malformed formula fails every instance's creation with the split's own error.
TEST_F(SkillItemTest, InstancesShareTheirRecordsFormulasAndEvaluateThemApart) {
    auto first = Item(*skill, "scaled");
    auto second = Item(*skill, "scaled");
    ASSERT_NE(first->FormulaTokens, nullptr);
    // Pointers are compared, not contents: both instances must hold the same split formula.
    EXPECT_EQ(first->FormulaTokens, second->FormulaTokens);
    EXPECT_NE(first->FormulaTokens, Item(*skill, "attr")->FormulaTokens);
    platform::FormulaVariableMap firstVariables{{"CasterAtk", 10}, {"TargetDefence", 1}};
    // A table made with the fixed slot names, against the plain one above; the same shared tokens
    // must work with both. A name with a slot still counts as unset until it is assigned.
    platform::FormulaVariableMap secondVariables(SkillConditionVariables::SlotNames());
    secondVariables.Assign("CasterAtk", 7);
    first->FormulaParser->SetVariables(firstVariables);
    second->FormulaParser->SetVariables(secondVariables);
    const auto value = [](SkillItem& item) { return item.FormulaParser->Evaluate(*item.FormulaTokens); };
    // 10 * 2 + 1 = 21.
    EXPECT_EQ(value(*first), 21);
    EXPECT_THROW(value(*second), platform::FormulaException) << "TargetDefence is not set";
    secondVariables.Assign("TargetDefence", 3);
    // 7 * 2 + 3 = 17, and the first instance still gives 21 on the next line, so neither sees the
    // other's table.
    EXPECT_EQ(value(*second), 17);
    EXPECT_EQ(value(*first), 21);
    // The evaluator reads the caller's table and keeps no copy of it: 20 * 2 + 1 = 41 without
    // another SetVariables. The table must therefore live as long as it is in use.
    firstVariables["CasterAtk"] = 20;
    EXPECT_EQ(value(*first), 41);
    // A text of the same length asked for right after is its own formula.
    auto tripled = Item(*skill, "tripled");
    tripled->FormulaParser->SetVariables(firstVariables);
    // 20 * 3 + 1 = 61. "scaled" and "tripled" differ in one digit, so a lookup by length or by a
    // reused address would return the wrong tokens.
    EXPECT_EQ(value(*tripled), 61);
    auto again = Item(*skill, "scaled");
    again->FormulaParser->SetVariables(firstVariables);
    EXPECT_EQ(value(*again), 41);
    // Erasing a name leaves its slot unset again, so the formula must fail and not read the old 3.
    secondVariables.erase("TargetDefence");
    EXPECT_THROW(value(*second), platform::FormulaException);

    std::string expected;
    try {
        // The message is taken from a bare evaluator, so the test does not depend on its wording.
        platform::FormulaEvaluator().Split("CasterAtk * (2");
    } catch (const platform::FormulaException& e) {
        expected = e.what();
    }
    ASSERT_FALSE(expected.empty());
    // The second attempt checks that a failed split leaves nothing behind that a later instance
    // could pick up as a finished formula.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Item(*skill, "broken");
            ADD_FAILURE() << "a malformed formula made an instance, attempt " << attempt;
        } catch (const platform::FormulaException& e) {
            EXPECT_EQ(std::string(e.what()), expected) << "attempt " << attempt;
        }
    }
}

TEST_F(SkillItemTest, RepeatAttenuationHalvesFromTheSecondHit) {
    auto item = Item(*skill, "attr");
    platform::FormulaVariableMap variables;
    platform::FormulaEvaluator& parser = *item->FormulaParser;
    parser.SetVariables(variables);
    // Without EffectTargetTimes in the table the hit counts as a first one and the value comes
    // back whole.
    EXPECT_EQ(parser.Evaluate("repeatAttenuation(100, 0.5)"), 100);
    // The factor may be left out as long as nothing is attenuated, since it is not read on a first
    // hit.
    EXPECT_EQ(parser.Evaluate("repeatAttenuation(7)"), 7);
    variables["EffectTargetTimes"] = 1;
    EXPECT_EQ(parser.Evaluate("repeatAttenuation(100, 0.5)"), 100);
    variables["EffectTargetTimes"] = 2;
    EXPECT_EQ(parser.Evaluate("repeatAttenuation(100, 0.5)"), 50);
    EXPECT_EQ(parser.Evaluate("repeatAttenuation(1, 0.5)"), 1);
    EXPECT_EQ(parser.Evaluate("repeatAttenuation(9, 0.5)"), 4);
    // On the second hit the factor is needed, so the call that worked above now throws.
    EXPECT_THROW(parser.Evaluate("repeatAttenuation(7)"), IndexOutOfRangeException);
    EXPECT_THROW(parser.Evaluate("repeatAttenuation()"), IndexOutOfRangeException);
}

TEST_F(SkillItemTest, ACopyHasItsOwnEvaluator) {
    auto item = Item(*skill, "attr");
    item->Multiply = 3;
    item->AddResistSkillType(4);
    Foundation::CloneContext context;
    auto copy = context.Share(item);
    // Second step of cloning, run on the finished copy with its source; the checks below describe
    // the instance after both steps.
    copy->ProcessAfterClone(*item);
    EXPECT_EQ(copy->Multiply, 3);
    EXPECT_TRUE(copy->IsResistSkillType(4));
    EXPECT_EQ(copy->EffectItem, item->EffectItem);
    EXPECT_EQ(copy->Skill, item->Skill);
    // Stops the test if the two share one evaluator, because the release below would then take the
    // function away from the original as well.
    ASSERT_NE(copy->FormulaParser, item->FormulaParser);
    copy->Release();
    EXPECT_EQ(copy->Skill, nullptr);
    EXPECT_EQ(item->FormulaParser->Evaluate("repeatAttenuation(5, 0.5)"), 5);
}

TEST_F(SkillItemTest, AnEvaluatorGivenBackServesTheNextInstanceAsANewOne) {
    // Declared ahead of the instances so that it outlives them: their evaluators work on this very
    // table.
    platform::FormulaVariableMap variables{{"EffectTargetTimes", 2}};
    // Kept for its address alone; it is compared after the instance is gone and not dereferenced.
    const platform::FormulaEvaluator* given = nullptr;
    {
        auto item = Item(*skill, "attr");
        given = item->FormulaParser.get();
        item->FormulaParser->SetVariables(variables);
        // Goes into the table attached just before, not into the evaluator's own, which is why the
        // variable turns up in the caller's table below.
        item->FormulaParser->SetVariable("Leftover", 1);
    }
    auto next = Item(*skill, "attr");
    // The rest of the test has a meaning only if the same evaluator really came back, so it stops
    // here otherwise.
    ASSERT_EQ(next->FormulaParser.get(), given);
    platform::FormulaEvaluator& parser = *next->FormulaParser;
    // Back on its own, empty table, with the function still reading the table in use.
    EXPECT_FALSE(parser.GetVariable("EffectTargetTimes").has_value());
    EXPECT_FALSE(parser.GetVariable("Leftover").has_value());
    EXPECT_EQ(variables.at("Leftover"), 1);
    // The caller's table says 2 hits, but it is no longer attached, so the full 100 is returned.
    EXPECT_EQ(parser.Evaluate("repeatAttenuation(100, 0.5)"), 100);
    parser.SetVariables(variables);
    EXPECT_EQ(parser.Evaluate("repeatAttenuation(100, 0.5)"), 50);

    // A released instance's evaluator has lost its function: the next instance must not be given it.
    next->Release();
    // Destroying the instance is the point at which an evaluator can be handed on; Release before
    // it has already stripped this one.
    next.reset();
    auto after = Item(*skill, "attr");
    EXPECT_EQ(after->FormulaParser->Evaluate("repeatAttenuation(7)"), 7);
}

TEST_F(SkillItemTest, ResistBitsWrapAtThirtyTwoKinds) {
    struct Case {
        int32_t added;
        int32_t asked;
        bool resisted;
    };
    // Kinds are reduced modulo 32: 33 shares its bit with 1, and 39 with 7.
    for (const Case& c : {Case{1, 1, true}, Case{1, 33, true}, Case{33, 1, true}, Case{5, 6, false}, Case{30, 30, true},
                          Case{31, 31, false}, Case{31, 30, false}, Case{39, 7, true}}) {
        // A fresh instance per row, since added bits stay set and would carry over.
        auto item = Item(*skill, "attr");
        item->AddResistSkillType(c.added);
        EXPECT_EQ(item->IsResistSkillType(c.asked), c.resisted) << c.added << " / " << c.asked;
    }
}

}  // namespace

namespace {

// Uses one effect that adds 1 to the target's attack, so where the effect went can be read from
// the bonuses of the target and the caster.
class AnswerTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        Effect({.id = "hit", .data = ChangeAttr(0, "attack_bonus", "1")});
        Skill("hit", {{1, {"hit"}}});
        Start();
    }

    // A cast of hero0 on monster 0, which answers the apply hook with answer.
    std::shared_ptr<NewAttackResult> CastAnswered(ApplySkillEffectResult answer) {
        // Handlers of earlier calls are removed first, so that the answer of this call is the one
        // that counts.
        monsters[0]->ApplySkillEffectEvent.RemoveAll();
        // The lambda copies the answer, since the monster keeps the handler after this function
        // returns; the parameter's address is used as a key and not read through.
        monsters[0]->ApplySkillEffectEvent.Add(
            {&answer, &answer, [answer](BaseModelObject*, ApplySkillEffectArgs& args) { args.Result = answer; }}, 0);
        return Cast("hit", hero0, 0)->Fire();
    }

    // Flattens the action results of the effects into one list in their order; a cast whose effect
    // results were dropped gives an empty one.
    static std::vector<ActionResultType> Types(const NewAttackResult& result) {
        std::vector<ActionResultType> types;
        for (const auto& effect : *result.TargetEffectResult)
            for (const auto& action : *effect->ActionResults) types.push_back(action->ActionResultType);
        return types;
    }
};

TEST_F(AnswerTest, TheTargetsAnswerDecidesWhereTheEffectGoes) {
    struct Case {
        ApplySkillEffectResult answer;
        int64_t targetBonus;
        int64_t casterBonus;
        std::vector<ActionResultType> types;
    };
    // Taunt is the one answer here that applies the effect to the target and also reports an
    // action. Reflect moves the bonus to the caster, and the last two rows and Resist give it to
    // nobody.
    const std::vector<Case> cases = {
        {ApplySkillEffectResult::Ok, 1, 0, {}},
        {ApplySkillEffectResult::Reflect, 0, 1, {ActionResultType::Health}},
        {ApplySkillEffectResult::Resist, 0, 0, {ActionResultType::Resist}},
        {ApplySkillEffectResult::Taunt, 1, 0, {ActionResultType::Taunt}},
        {ApplySkillEffectResult::ProtectedByTaunt, 0, 0, {ActionResultType::ProtectedByTaunt}},
        {ApplySkillEffectResult::Ghost, 0, 0, {ActionResultType::Ghost}},
    };
    for (const Case& c : cases) {
        // Bonuses add up over the rows, so the test compares differences with the values before
        // the cast.
        const int64_t target = monsters[0]->AttackBonus();
        const int64_t caster = hero0->AttackBonus();
        auto result = CastAnswered(c.answer);
        EXPECT_EQ(monsters[0]->AttackBonus() - target, c.targetBonus) << static_cast<int>(c.answer);
        EXPECT_EQ(hero0->AttackBonus() - caster, c.casterBonus) << static_cast<int>(c.answer);
        EXPECT_EQ(Types(*result), c.types) << static_cast<int>(c.answer);
    }
    // A reflected effect reaches the caster even when the caster reflects as well: it stands on its own side.
    hero0->ApplySkillEffectEvent.Add(
        {this, this,
         [](BaseModelObject*, ApplySkillEffectArgs& args) { args.Result = ApplySkillEffectResult::Reflect; }},
        0);
    const int64_t caster = hero0->AttackBonus();
    CastAnswered(ApplySkillEffectResult::Reflect);
    // Exactly 1: the effect is neither sent back a second time nor lost.
    EXPECT_EQ(hero0->AttackBonus() - caster, 1);
    // A ghost refuses the other side without asking its handlers.
    monsters[1]->IsGhost = true;
    const auto ghost = Cast("hit", hero0, 1)->Fire();
    EXPECT_EQ(Types(*ghost), std::vector<ActionResultType>{ActionResultType::Ghost});
    EXPECT_EQ(monsters[1]->AttackBonus(), 0);
    // An answer outside the enumeration must raise an exception, not pass for one of the known
    // cases.
    EXPECT_THROW(CastAnswered(static_cast<ApplySkillEffectResult>(6)), ArgumentOutOfRangeException);
}

// Three places can receive a result, and the order in which they are considered matters: the
// event's records or its attacking instance, then the effect result passed in, then nothing.
TEST_F(AnswerTest, TriggeredResultsGoToTheEventsRecords) {
    auto skill = Cast("hit", hero0);
    auto item = Item(*skill, "hit");
    auto action = std::make_shared<ActionResult>(monsters[0], ManaChange(0, 5, false), ActionResultType::Mana, true);
    auto health = std::make_shared<ActionResult>(monsters[0], std::monostate{}, ActionResultType::Health, true);
    auto turns = std::make_shared<ActionResult>(monsters[0], 1, ActionResultType::Turns, true);
    auto eventResult = std::make_shared<NewAttackResult>();
    // No attacking instance is given here, so the type of the result picks the list: mana and
    // health have one of their own in the attack result.
    BattleUnitEventArgs args(0, eventResult, nullptr);
    item->AddActionResult(action, nullptr, &args);
    item->AddActionResult(health, nullptr, &args);
    item->AddActionResult(turns, nullptr, &args);  // no list for it
    EXPECT_EQ(*eventResult->ManaActionResults, ActionResultList{action});
    EXPECT_EQ(*eventResult->NormalAttackResults, ActionResultList{health});

    // The attacking instance's effect result takes precedence.
    auto attacking = Item(*skill, "hit");
    // Gives the attacking instance a list of its own, which is why the turns result, dropped a
    // moment ago, is now kept.
    attacking->EffectResult = std::make_shared<TargetEffectResult>(eventResult);
    BattleUnitEventArgs byEffect(0, eventResult, attacking);
    item->AddActionResult(turns, nullptr, &byEffect);
    EXPECT_EQ(*attacking->EffectResult->ActionResults, ActionResultList{turns});

    // Without event arguments: the effect result's list, or the attack result's for talents.
    auto own = std::make_shared<TargetEffectResult>(eventResult);
    auto talent =
        std::make_shared<ActionResult>(monsters[0], GdsTalentSkillType::Jinx, ActionResultType::TriggerTalent, true);
    item->AddActionResult(turns, own, nullptr);
    item->AddActionResult(talent, own, nullptr);
    EXPECT_EQ(*own->ActionResults, ActionResultList{turns});
    EXPECT_EQ(*eventResult->TriggerTalentResult, ActionResultList{talent});
    // With neither arguments nor an effect result there is nowhere to store it; the call must
    // simply return.
    item->AddActionResult(turns, nullptr, nullptr);  // dropped
}

TEST_F(AnswerTest, SoftReloadRestartsTheSequence) {
    // The registry is shared by the whole process, so it is emptied before the names are checked
    // and again at the end, leaving no resets behind for other tests.
    StaticResetRegistry::Clear();
    RegisterBattleSkillResets();
    EXPECT_EQ(StaticResetRegistry::Names(), (std::vector<std::string>{"BattleSkill"}));
    // Moves the counter away from zero, so that the check after the reset can fail.
    Cast("hit", hero0);
    StaticResetRegistry::ResetAll();
    StaticResetRegistry::Clear();
    EXPECT_EQ(BattleSkill::GlobalSequenceId, 0);
    // The counter is raised before it is handed out: from 0 the first cast gets 1.
    EXPECT_EQ(Cast("hit", hero0)->SequenceId, 1);
}

}  // namespace

namespace {

// The formula gives the count of each colour its own decimal place, so the caster's bonus shows
// all five at once; this stays readable while the counts are below 10.
class PawnCountTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        Effect({.id = "count",
                .data = ChangeAttr(0, "attack_bonus",
                                   "YellowPawnNum * 10000 + PurplePawnNum * 1000 + RedPawnNum * 100 + "
                                   "BluePawnNum * 10 + GreenPawnNum"),
                .target = SkillEffectObject::Caster});
        Skill("count", {{1, {"count"}}});
        Start();
    }
};

TEST_F(PawnCountTest, TheCastCountsThePawnsOfEachColour) {
    ::PawnsData& pawns = AbstractBattleCommand::PawnsData();
    // A different count of each colour, so a name that reads another colour's count shows in the sum.
    const ElementEnum colours[] = {ElementEnum::Yellow, ElementEnum::Yellow, ElementEnum::Green,  ElementEnum::None,
                                   ElementEnum::Red,    ElementEnum::Purple, ElementEnum::Purple, ElementEnum::Purple,
                                   ElementEnum::Yellow, ElementEnum::Blue,   ElementEnum::Green,  ElementEnum::Green,
                                   ElementEnum::Green,  ElementEnum::Yellow};
    // Uses the even cells 0 to 26 and leaves gaps between them, so the count has to cope with
    // empty cells. The pawn without a colour takes a cell but enters no count.
    for (int32_t i = 0; i < 14; ++i)
        pawns.SetBattleElement(
            i * 2, std::make_shared<PawnElement>(GdsEnumPawnType::Normal, colours[i], GdsEnumPawnStatus::Normal));
    auto skill = Cast("count", hero0);
    skill->Fire();
    EXPECT_EQ(skill->YellowPawnNum, 4);
    EXPECT_EQ(skill->PurplePawnNum, 3);
    EXPECT_EQ(skill->RedPawnNum, 1);
    EXPECT_EQ(skill->BluePawnNum, 1);
    EXPECT_EQ(skill->GreenPawnNum, 4);
    // 4 * 10000 + 3 * 1000 + 1 * 100 + 1 * 10 + 4 = 43114.
    EXPECT_EQ(hero0->AttackBonus(), 43114);  // the formula reads each colour's count under its own name
}

// A count remembered from an earlier cast must not survive a change of the board, including one
// made on a pawn directly, where the board's own methods are not called.
TEST_F(PawnCountTest, EachCastCountsTheBoardAsItStandsThen) {
    ::PawnsData& pawns = AbstractBattleCommand::PawnsData();
    const auto place = [&](int32_t index, ElementEnum colour) {
        pawns.SetBattleElement(
            index, std::make_shared<PawnElement>(GdsEnumPawnType::Normal, colour, GdsEnumPawnStatus::Normal));
    };
    place(0, ElementEnum::Yellow);
    place(1, ElementEnum::Red);
    place(2, ElementEnum::Red);
    place(3, ElementEnum::Green);
    // Each change between two casts, and the counts of yellow, purple, red, blue and green the next cast finds.
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::array<int32_t, 5> counts;
    };
    // The steps build on one another, so their order is part of the expectation. The red pawn
    // moved from cell 2 to cell 20, for instance, is the one recoloured later: red drops from 1 to
    // 0 and yellow rises to 1.
    const Step steps[] = {
        {"as placed", [] {}, {1, 0, 2, 0, 1}},
        {"a pawn recoloured in its cell",
         [&] { pawns.GetBattleElement(1)->SetPawnElement(ElementEnum::Blue); },
         {1, 0, 1, 1, 1}},
        {"a pawn eliminated", [&] { pawns.Eliminate(0); }, {0, 0, 1, 1, 1}},
        {"a pawn moved into an empty cell", [&] { pawns.Exchange(2, 20); }, {0, 0, 1, 1, 1}},
        {"a pawn placed over another", [&] { place(3, ElementEnum::Purple); }, {0, 1, 1, 1, 0}},
        // A value outside the enumeration counts nowhere, however its bits would read.
        {"a pawn of no known colour", [&] { place(4, static_cast<ElementEnum>(9)); }, {0, 1, 1, 1, 0}},
        {"a recolouring beside it",
         [&] { pawns.GetBattleElement(20)->SetPawnElement(ElementEnum::Yellow); },
         {1, 1, 0, 1, 0}},
        {"the unknown colour eliminated", [&] { pawns.Eliminate(4); }, {1, 1, 0, 1, 0}},
    };
    for (const Step& step : steps) {
        step.apply();
        // A new cast for every step, because the counts are kept on the skill that took them.
        auto skill = Cast("count", hero0);
        skill->Fire();
        // The order yellow, purple, red, blue, green has to match that of the expected counts.
        const std::array<int32_t, 5> counts{skill->YellowPawnNum, skill->PurplePawnNum, skill->RedPawnNum,
                                            skill->BluePawnNum, skill->GreenPawnNum};
        EXPECT_EQ(counts, step.counts) << step.change;
    }
}

}  // namespace
