/*
 * Checks the attack arithmetic shared by the battle's attackers: damage, fluctuation, percentage
 * rolls, colour restraint, unit picking and defence. Tests that need design data build a
 * BattleSetting, load it through a fake Setting table and read it back through the attacker's
 * static cache, which has to be reset whenever that data changes. Tests that roll start a battle
 * with a known seed and compare its generator with a reference one, so the number of draws is
 * checked as well as the result. The formula and defence tests use neither and run from plain
 * tables of cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleMath.h"
#include "battle/model/units/UnitResets.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/SettingRecords.h"
#include "testsupport/TableFetchers.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A fighter with what the filters read: a colour and health.
struct Warrior {
    ElementEnum Color = ElementEnum::None;
    int64_t Hp = 0;
    // The unit filters accept this local type, which has no tie to BattleUnit, so a colour and a
    // health are all they may ask of a unit.
    ElementEnum Element() const { return Color; }
    int64_t Health() const { return Hp; }
};
using WarriorList = std::vector<std::shared_ptr<Warrior>>;

std::shared_ptr<Warrior> W(ElementEnum color, int64_t hp) { return std::make_shared<Warrior>(Warrior{color, hp}); }

// The K numbers of the five groups all differ, so a getter that reads the wrong group or position
// shows up. The random limits are in ten-thousandths: -500 and 500 become factors of -0.05 and
// 0.05.
BattleSetting Settings(int32_t randomMin, int32_t randomMax) {
    BattleSetting s;
    s.BattleNormalAttack = {1.5, 2, 0.25, 100};
    s.BattlePawn = {1, 2, 3, 4};
    s.BattleSkill = {5, 6, 7, 8};
    s.MonsterSkill = {9, 10, 11, 12};
    s.DefenderSkill = {13, 14, 15, 16};
    // The pair names the strong target first, then the weak one: Red is strong against Green and
    // weak against Blue. Blue, Yellow and Purple get no entry, which the restraint test relies on.
    s.ColorCounter.insert_or_assign(ElementEnum::Red,
                                    std::make_shared<StrongWeakPair>(ElementEnum::Green, ElementEnum::Blue));
    s.ColorCounter.insert_or_assign(ElementEnum::Green,
                                    std::make_shared<StrongWeakPair>(ElementEnum::Blue, ElementEnum::Red));
    s.ComboMax = 3;
    s.RandomLimit = std::make_shared<MinMaxIntsPair>(randomMin, randomMax);
    s.PveReviveGemCosts = {10};
    return s;
}

// A battle with the given seed (or none) over design data holding the given battle settings.
class AttackerTest : public ::testing::Test {
protected:
    // The cache hands out the settings' own arrays, not copies, so it is emptied before the loader
    // goes. The fresh BattleData at the end keeps a seeded generator from reaching the next test.
    void TearDown() override {
        Attacker::ResetStaticFields();
        loader.reset();
        AbstractBattleCommand::ResetStaticFields();
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
    }

    // Replaces the design data and drops the cache, so the next getter reads the new settings. The
    // old loader was built on the old fetchers and is released before they are replaced. A failed
    // ASSERT here leaves only this helper; the calling test goes on.
    void LoadSettings(const BattleSetting& settings) {
        Attacker::ResetStaticFields();
        loader.reset();
        fetchers = std::make_unique<testsupport::TableFetchers>();
        fetchers->SetRecords("Setting", {{"1", testsupport::SettingRecordWithBattleSetting(settings)}});
        loader = std::make_unique<testsupport::GameDataLoader>(*fetchers);
        loader->Load(testsupport::GameDataMode::Binary);
        ASSERT_TRUE(loader->Completed());
        // Only the settings table matters here; the other tables are empty.
        for (const auto& failure : GdsManager::LoadFailures())
            ASSERT_NE(failure.TableName, "Setting") << failure.Message;
    }

    // Without a seed the battle has no generator, which damage fluctuation tolerates and
    // percentage rolls refuse.
    static void StartBattle(std::optional<int32_t> seed) {
        auto data = seed ? std::make_shared<BattleData>(*seed, nullptr) : std::make_shared<BattleData>();
        AbstractBattleCommand::SetBattleData(data);
    }
    // Dereferences the generator, so it may be called only after StartBattle with a seed.
    static BattleRandom& Random() { return *AbstractBattleCommand::BattleData().Random; }

    // Declared before the loader so that it is destroyed after it, since the loader is built on a
    // reference to it.
    std::unique_ptr<testsupport::TableFetchers> fetchers;
    std::unique_ptr<testsupport::GameDataLoader> loader;
};

}  // namespace

// NaN has to win from either side. A plain std::max would not do: it returns its first argument
// when the comparison is false, so max(1, NaN) would give 1.
TEST(BattleMathTest, LargerAndSmallerOfPassNaNThrough) {
    struct Case {
        double a, b, max, min;
    };
    const Case cases[] = {
        {1, 2, 2, 1}, {2, 1, 2, 1}, {-0.5, -3, -0.5, -3}, {1, kNaN, kNaN, kNaN}, {kNaN, 1, kNaN, kNaN}};
    for (const auto& c : cases) {
        const double max = BattleMath::Max(c.a, c.b), min = BattleMath::Min(c.a, c.b);
        // NaN compares unequal even to itself, so these rows cannot go through EXPECT_EQ.
        if (std::isnan(c.max)) {
            EXPECT_TRUE(std::isnan(max) && std::isnan(min)) << c.a << " " << c.b;
        } else {
            EXPECT_EQ(max, c.max);
            EXPECT_EQ(min, c.min);
        }
    }
}

TEST(DamageFormulaTest, FormulaWithoutFluctuation) {
    struct Case {
        int64_t def, atk;
        double k1, k2, k3, k4;
        int64_t damage;
    };
    // The rows follow (k4 * atk / def + max(1, k2 * atk - k3 * def)) * k1, cut to an integer. In
    // the second row 100 * 1000 / 500 is 200 and 0.5 * 1000 - 0.3 * 500 is 350, so the result is
    // 550 * 1.2 = 660. The last row reaches about 9.2e28, far beyond 64 bits, and must stop at the
    // largest integer instead of overflowing.
    const Case cases[] = {
        {500, 1000, 1, 1, 1, 1, 502},          // floor term 500, 1000/500 + 500
        {500, 1000, 1.2, 0.5, 0.3, 100, 660},  // (200 + 350) * 1.2
        {300, 1000, 0.7, 1, 1, 1, 492},        // (3.33 + 700) * 0.7
        {1000, 100, 1, 1, 1, 1, 1},            // the floor term never goes below 1: 0.1 + 1
        {500, 1000, -1, 1, 1, 1, 0},           // a negative damage is 0
        {500, 1000, 1, kNaN, 1, 1, 0},         // NaN through the larger-of, then 0
        {500, 1000, kNaN, 1, 1, 1, 0},
        {0, 1000, 1, 1, 1, 1, 1999},     // a defence of 0 counts as 1: 1000 + 999
        {-500, 1000, 1, 1, 1, 1, 1498},  // a negative defence is kept: -2 + 1500
        {1, std::numeric_limits<int64_t>::max(), 1, 1, 0, 1e10, std::numeric_limits<int64_t>::max()},
    };
    // The final false switches fluctuation off, so neither settings nor a battle is needed here.
    for (const auto& c : cases) {
        EXPECT_EQ(Attacker::GetDamage(c.def, c.atk, c.k1, c.k2, c.k3, c.k4, false), c.damage)
            << c.def << " " << c.atk << " " << c.k1 << " " << c.k2 << " " << c.k3 << " " << c.k4;
    }
}

TEST_F(AttackerTest, CacheHoldsTheBattleSettingsUntilReset) {
    LoadSettings(Settings(-500, 500));
    EXPECT_EQ(Attacker::NormalAttackK1(), 1.5);
    EXPECT_EQ(Attacker::NormalAttackK4(), 100);
    EXPECT_EQ(Attacker::PawnK3(), 3);
    EXPECT_EQ(Attacker::SkillK2(), 6);
    EXPECT_EQ(Attacker::MonsterSkillK1(), 9);
    EXPECT_EQ(Attacker::DefenderSkillK4(), 16);
    EXPECT_EQ(Attacker::R1(), -0.05);
    EXPECT_EQ(Attacker::R2(), 0.05);
    EXPECT_EQ(Attacker::N(), 3.0);
    // Compares addresses, not values: the returned numbers live in the loaded design data, and a
    // caller must not keep the reference past a reload.
    EXPECT_EQ(&Attacker::PawnKNumbers(), &GdsManager::GdsSetting()->BattleSetting->BattlePawn) << "not copied";

    // New design data is seen only after the reset, which the soft reload's list holds.
    BattleSetting other = Settings(0, 1000);
    other.BattlePawn = {7, 7, 7, 7};
    LoadSettings(other);
    EXPECT_EQ(Attacker::PawnK1(), 7);
    EXPECT_EQ(Attacker::R2(), 0.1);

    // The registry is shared by the whole process, so it is emptied first for Names to list just
    // what this registration adds, and emptied again below so nothing stays for later tests.
    StaticResetRegistry::Clear();
    RegisterBattleUnitResets();
    EXPECT_EQ(StaticResetRegistry::Names(), (std::vector<std::string>{"Attacker"}));
    loader.reset();
    StaticResetRegistry::ResetAll();
    StaticResetRegistry::Clear();
    LoadSettings(Settings(-500, 500));
    EXPECT_EQ(Attacker::PawnK1(), 1) << "reloaded after the registered reset";
}

// The cache is filled as a whole. PawnK1 does not depend on the random limit, yet it must throw
// too: a failed load may not leave the cache marked as filled, or later getters would return
// numbers that were never read.
TEST_F(AttackerTest, AMissingRandomLimitFailsEveryTime) {
    BattleSetting broken = Settings(0, 0);
    broken.RandomLimit.reset();
    LoadSettings(broken);
    EXPECT_THROW(Attacker::R1(), InvalidOperationException);
    EXPECT_THROW(Attacker::PawnK1(), InvalidOperationException) << "no half-loaded cache";
}

TEST_F(AttackerTest, FluctuationDrawsOnceFromTheBattleGenerator) {
    LoadSettings(Settings(-500, 500));
    StartBattle(0);
    BattleRandom reference(0);
    // A draw d becomes the factor d * 0.1 - 0.05. The result 1022 means seed 0 first draws between
    // 0.72 and 0.73, as 0.72 * 0.1 - 0.05 = 0.022.
    EXPECT_EQ(Attacker::FluctuationDamage(1000), 1022);
    reference.NextDouble();
    // Generators compare by state, so equality after one reference draw shows that the call drew
    // exactly once. An extra or missing draw would shift every later roll of a replay.
    EXPECT_EQ(Random(), reference);

    // Damage with fluctuation: the formula's 502 times the drawn factor.
    StartBattle(0);
    // A second generator with the same seed repeats the battle's draw. The factor is a little over
    // 0.022, so 502 becomes about 513.
    const double factor = BattleRandom(0).NextDouble() * 0.1 - 0.05;
    EXPECT_EQ(Attacker::GetDamage(500, 1000, 1, 1, 1, 1, true), static_cast<int64_t>((factor + 1.0) * 502.0));

    // Negative damage stays at 0; NaN gives 0.
    EXPECT_EQ(Attacker::FluctuationDamage(-10), 0);
    EXPECT_EQ(Attacker::FluctuationDamage(kNaN), 0);
}

TEST_F(AttackerTest, FluctuationBoundsAndTheMidpointWithoutGenerator) {
    LoadSettings(Settings(0, 0));
    StartBattle(5);
    BattleRandom reference(5);
    // With both limits at 0 the factor is 0 whatever is drawn, yet the draw must still be taken:
    // skipping it would make the random sequence depend on the settings.
    EXPECT_EQ(Attacker::FluctuationDamage(1000.9), 1000) << "no spread: the damage truncated";
    reference.NextDouble();
    EXPECT_EQ(Random(), reference) << "and still one draw";

    LoadSettings(Settings(0, 1000));
    StartBattle(std::nullopt);
    // The limits 0 and 1000 give a spread from 0 to 0.1. With no generator its middle is used, so
    // 1000 * 1.05 = 1050.
    EXPECT_EQ(Attacker::FluctuationDamage(1000), 1050) << "midpoint factor 0.05";

    // Over many draws the result stays within [950, 1049].
    LoadSettings(Settings(-500, 500));
    // The upper bound is 1049, not 1050, because NextDouble stays below 1: the factor never quite
    // reaches 0.05, and the fraction is cut off.
    StartBattle(99);
    for (int i = 0; i < 500; ++i) {
        const int64_t damage = Attacker::FluctuationDamage(1000);
        ASSERT_GE(damage, 950);
        ASSERT_LE(damage, 1049);
    }
}

// A roll succeeds when a draw from 0 to 9999 is strictly below the rate, so the draw 7262 passes
// at 7263 and fails at 7262. Rates of 0 or less and of 10000 or more are decided beforehand but
// still take their draw.
TEST_F(AttackerTest, PercentageRollsDrawOnceEvenWhenDecided) {
    struct Case {
        int64_t rate;
        bool expected;
    };
    // Seed 0 draws 7262 first.
    const Case cases[] = {{7263, true}, {7262, false}, {0, false}, {-5, false}, {10000, true}, {1 << 20, true}};
    for (const auto& c : cases) {
        StartBattle(0);
        EXPECT_EQ(Attacker::InRange(c.rate), c.expected) << c.rate;
        BattleRandom reference(0);
        reference.Next(0, 10000);
        EXPECT_EQ(Random(), reference) << c.rate;
    }

    // A hit rolls accuracy + adjustment - dodge; a critical rolls the critical chance.
    StartBattle(0);
    // 10000 + 0 - 2737 = 7263, just above the draw of 7262. The adjustment of -1 in the next check
    // lowers the rate to 7262, which misses.
    EXPECT_TRUE(Attacker::IsHit(10000, 0, 2737));
    StartBattle(0);
    EXPECT_FALSE(Attacker::IsHit(10000, -1, 2737));
    StartBattle(0);
    // The sum passes the 64-bit maximum and wraps to the minimum; subtracting the dodge wraps it
    // back to 10000, a certain hit. The arithmetic must therefore wrap in a defined way, as signed
    // overflow is undefined in C++.
    EXPECT_TRUE(Attacker::IsHit(std::numeric_limits<int64_t>::max(), 1, std::numeric_limits<int64_t>::max() - 9999))
        << "wraps instead of overflowing";
    StartBattle(0);
    EXPECT_FALSE(Attacker::IsCriticalAttack(7262));

    // Fluctuation falls back to its midpoint without a generator, but a roll has no such fallback
    // and throws.
    StartBattle(std::nullopt);
    EXPECT_THROW(Attacker::InRange(5000), InvalidOperationException) << "rolls need a running battle";
}

TEST_F(AttackerTest, RestraintFromTheColourCounter) {
    LoadSettings(Settings(0, 0));
    EXPECT_EQ(Attacker::GetRestraint(ElementEnum::Red, ElementEnum::Green), AttackRestraintEnum::Strong);
    EXPECT_EQ(Attacker::GetRestraint(ElementEnum::Red, ElementEnum::Blue), AttackRestraintEnum::Weak);
    EXPECT_EQ(Attacker::GetRestraint(ElementEnum::Red, ElementEnum::Red), AttackRestraintEnum::Null);
    EXPECT_EQ(Attacker::GetRestraint(ElementEnum::Green, ElementEnum::Blue), AttackRestraintEnum::Strong);
    // A colour with no entry of its own is an error, unlike a target that is neither strong nor
    // weak, which gives Null.
    EXPECT_THROW(Attacker::GetRestraint(ElementEnum::Yellow, ElementEnum::Red), KeyNotFoundException);

    // The entries follow the design data the cache loads after a reset: a colour gained, one lost, one changed,
    // one whose entry holds no pair, and a colour value beyond the known ones.
    BattleSetting other = Settings(0, 0);
    // Settings has already entered Red and Green, so the map starts afresh; otherwise Green would
    // keep its pair and its row below would not be refused.
    other.ColorCounter = decltype(other.ColorCounter)();
    other.ColorCounter.insert_or_assign(ElementEnum::Red,
                                        std::make_shared<StrongWeakPair>(ElementEnum::Blue, ElementEnum::Green));
    other.ColorCounter.insert_or_assign(ElementEnum::Yellow,
                                        std::make_shared<StrongWeakPair>(ElementEnum::Purple, ElementEnum::Red));
    // An entry that holds no pair is different from no entry: Purple gets Null against Red instead
    // of an exception.
    other.ColorCounter.insert_or_assign(ElementEnum::Purple, nullptr);
    LoadSettings(other);
    struct Case {
        ElementEnum attacker, target;
        std::optional<AttackRestraintEnum> restraint;  // none: refused
    };
    // Restraint must look this value up as a missing key and refuse it, not read past the colours
    // it knows.
    const auto beyond = static_cast<ElementEnum>(6);
    const Case cases[] = {
        {ElementEnum::Red, ElementEnum::Blue, AttackRestraintEnum::Strong},
        {ElementEnum::Red, ElementEnum::Green, AttackRestraintEnum::Weak},
        {ElementEnum::Yellow, ElementEnum::Purple, AttackRestraintEnum::Strong},
        {ElementEnum::Yellow, ElementEnum::Red, AttackRestraintEnum::Weak},
        {ElementEnum::Purple, ElementEnum::Red, AttackRestraintEnum::Null},
        {ElementEnum::Green, ElementEnum::Blue, std::nullopt},
        {beyond, ElementEnum::Red, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto label = testing::Message() << static_cast<int>(c.attacker) << " on " << static_cast<int>(c.target);
        if (c.restraint) {
            EXPECT_EQ(Attacker::GetRestraint(c.attacker, c.target), *c.restraint) << label;
        } else {
            EXPECT_THROW(Attacker::GetRestraint(c.attacker, c.target), KeyNotFoundException) << label;
        }
    }
}

// The list mixes a null, another colour and a dead Red unit. The last argument of the filter lets
// dead units in, but nulls are dropped either way, and the list order is kept.
TEST_F(AttackerTest, ColourFilterAndRandomLivingWarrior) {
    const WarriorList warriors{W(ElementEnum::Red, 10), nullptr, W(ElementEnum::Blue, 5), W(ElementEnum::Red, 0),
                               W(ElementEnum::Red, 3)};
    auto living = Attacker::GetColorWarriors(warriors, ElementEnum::Red, false);
    ASSERT_TRUE(living);
    // Shared pointers compare by address, so the filter must return the same units, not equal
    // copies.
    EXPECT_EQ(*living, (WarriorList{warriors[0], warriors[4]}));
    auto all = Attacker::GetColorWarriors(warriors, ElementEnum::Red, true);
    EXPECT_EQ(*all, (WarriorList{warriors[0], warriors[3], warriors[4]}));
    EXPECT_FALSE(Attacker::GetColorWarriors(warriors, ElementEnum::Green, true)) << "none, not an empty list";
    EXPECT_FALSE(Attacker::IsExistedAndAlive(warriors[1]));
    EXPECT_FALSE(Attacker::IsExistedAndAlive(warriors[3]));
    EXPECT_TRUE(Attacker::IsExistedAndAlive(warriors[4]));

    // A seed whose first start in a list of 3 is 2: the search checks 2, then wraps to 0.
    int32_t seed = 0;
    while (BattleRandom(seed).Next(0, 3) != 2) ++seed;
    // The search starts on the null, which has to be passed over like a dead unit.
    const WarriorList three{W(ElementEnum::Red, 4), W(ElementEnum::Red, 0), nullptr};
    StartBattle(seed);
    EXPECT_EQ(Attacker::GetRandomWarrior(three), three[0]);

    // Every start finds the one living unit; a list with none gives null after its one draw.
    for (int32_t s = 0; s < 20; ++s) {
        StartBattle(s);
        // The only living unit is Blue, as the search takes no account of colour, and a health of
        // -4 counts as dead just as 0 does.
        const WarriorList one{W(ElementEnum::Red, 0), W(ElementEnum::Red, 0), W(ElementEnum::Blue, 1),
                              W(ElementEnum::Red, -4)};
        EXPECT_EQ(Attacker::GetRandomWarrior(one), one[2]);
    }
    StartBattle(3);
    EXPECT_EQ(Attacker::GetRandomWarrior(WarriorList{}), nullptr);
    EXPECT_EQ(Attacker::GetRandomWarrior(WarriorList{W(ElementEnum::Red, 0)}), nullptr);
    BattleRandom reference(3);
    // The two calls above share one battle, so both draws are replayed here. The upper bound is
    // the list's size: 0 for the empty list, 1 for the single dead unit.
    reference.Next(0, 0);
    reference.Next(0, 1);
    EXPECT_EQ(Random(), reference);
}

TEST(DefenceTest, FullDefenceAppliesSkillAndColourMultipliers) {
    struct Case {
        DefenceStats stats;
        ElementEnum element;
        bool fromSkill;
        int64_t defence;
    };
    // Multipliers are in ten-thousandths, those named as colour bonuses included: 500 * 12000 /
    // 10000 = 600 for the skill, 500 * 5000 / 10000 = 250 for Red. The colour is that of the
    // attack, and None applies no colour multiplier.
    DefenceStats base;
    base.Defence = 500;
    DefenceStats skill = base;
    skill.SkillDefence = 12000;
    DefenceStats noSkillMultiplier = base;
    noSkillMultiplier.SkillDefence = 0;
    DefenceStats red = base;
    red.RedDefenceBonus = 5000;
    red.BlueDefenceBonus = 0;
    red.GreenDefenceBonus = 30000;
    const Case cases[] = {
        {skill, ElementEnum::None, true, 600},
        {skill, ElementEnum::None, false, 500},  // a normal attack ignores the skill multiplier
        {noSkillMultiplier, ElementEnum::None, true, 500},
        {red, ElementEnum::Red, false, 250},
        {red, ElementEnum::Blue, false, 500},  // a colour multiplier of 0 is ignored
        {red, ElementEnum::Green, false, 1500},
        {red, ElementEnum::Yellow, false, 500},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Attacker::GetDefence(c.stats, c.element, c.fromSkill), c.defence)
            << static_cast<int>(c.element) << " " << c.fromSkill;
    }
}

TEST(DefenceTest, PiercedDefenceCountsOnlyReductions) {
    struct Case {
        int64_t base, boost, bonus, skillDefence, colour;
        bool fromSkill;
        int64_t defence;
    };
    // Boost and bonus count only below 0, and the skill and colour multipliers only from 1 to
    // 10000, so nothing here raises the base of 400. The boost scales the base before the bonus is
    // added, and a fraction is rounded up. A multiplier of 0 leaves the defence whole instead of
    // wiping it out.
    const Case cases[] = {
        {400, 5000, 100, 10000, 10000, false, 400},   // gains ignored
        {400, -2500, -50, 10000, 10000, false, 250},  // 400 * 7500 / 10000 - 50
        {333, -5000, 0, 10000, 10000, false, 167},    // 166.5 raised to the next integer
        {400, 0, 0, 12000, 10000, true, 400},         // skill multiplier capped at 100 per cent
        {400, 0, 0, 5000, 10000, true, 200},         {400, 0, 0, 0, 10000, true, 400},  // below 1: ignored
        {400, 0, 0, 10000, 20000, false, 400},                                          // colour multiplier capped
        {400, 0, 0, 10000, 2500, false, 100},        {400, 0, 0, 10000, 0, false, 400},
    };
    for (const auto& c : cases) {
        DefenceStats stats;
        stats.Defence = 99999;  // the derived defence plays no part
        stats.BaseDefence = c.base;
        stats.DefenceBoost = c.boost;
        stats.DefenceBonus = c.bonus;
        stats.SkillDefence = c.skillDefence;
        // The attack below is Purple, so this is the colour multiplier that applies to it.
        stats.PurpleDefenceBonus = c.colour;
        EXPECT_EQ(Attacker::GetDefenceWithOnlyHarmfulBuff(stats, ElementEnum::Purple, c.fromSkill), c.defence)
            << c.base << " " << c.boost << " " << c.bonus << " " << c.skillDefence << " " << c.colour;
    }
}

TEST(DefenceTest, AnElementOutsideTheColoursIsRejected) {
    DefenceStats stats;
    // One value lies just past the last colour and one before the first, so both ends of the range
    // are checked.
    for (int32_t value : {6, -1}) {
        const auto element = static_cast<ElementEnum>(value);
        // EXPECT_THROW checks only the type; catching by hand lets the test read which argument
        // was refused. Reaching ADD_FAILURE means nothing was thrown.
        try {
            Attacker::GetDefence(stats, element, false);
            ADD_FAILURE() << value;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName, "attackElement");
        }
        EXPECT_THROW(Attacker::GetDefenceWithOnlyHarmfulBuff(stats, element, true), ArgumentOutOfRangeException);
    }
}
