#include <cmath>
#include <limits>

#include "base/Exceptions.h"
#include "battle/model/skills/tests/SkillTestSupport.h"
#include "gamedata/skills/GdsSkillCondition.h"

namespace {

using skilltest::Json;

std::shared_ptr<GdsSkillCondition> Condition(const std::string& text) {
    return GdsSkillCondition::Create(Json::parse(text));
}

class SkillConditionVariablesTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        Skill("s1", {{1, {"e1"}}});
        Effect({.id = "e1", .data = skilltest::ChangeAttr(0, "attack_bonus", "1")});
        Start(0);
    }

    // Variables whose owner instance belongs to a skill cast by caster.
    std::unique_ptr<SkillConditionVariables> With(const std::shared_ptr<BattleUnit>& caster) {
        skill = Cast("s1", caster);
        item = Item(*skill, "e1");
        auto variables = std::make_unique<SkillConditionVariables>();
        variables->SetOwnerSkillItem(item);
        return variables;
    }

    std::shared_ptr<BattleSkill> skill;
    std::shared_ptr<SkillItem> item;
};

TEST_F(SkillConditionVariablesTest, ConstructionDrawsOnceAndSetsThePresets) {
    SkillConditionVariables variables;
    EXPECT_EQ(variables.RandomValue, 7262);  // the first Next(10000) of seed 0
    EXPECT_EQ(Random(), After(0, {10000}));
    for (const char* name : {"ClearHelpfulBuffs", "ClearHarmfulBuffs", "ClearBuffs", "ClearMinions", "AllDmgGet"})
        EXPECT_EQ(*variables.Find(name), 0.0) << name;
    EXPECT_EQ(*variables.Find("SkillLevel"), 1.0);
    EXPECT_EQ(variables.Find("CasterAtk"), nullptr);
    EXPECT_EQ(variables.AttackElement, ElementEnum::None);
}

TEST_F(SkillConditionVariablesTest, ALeasedSpareSetStartsAsANewOne) {
    // A set used by one application (target, caster, event names) goes back to the thread's spares when its
    // lease ends; the next lease takes it and must show nothing of that use.
    const SkillConditionVariables* used = nullptr;
    // An expression bound to the names while the first use had them set.
    const auto readsUsedNames = Condition(R"(["5", ["HelpfulBuffCount + CasterAtk > 0"]])");
    {
        const SkillConditionVariables::Lease lease;
        used = lease.get();
        const auto cast = Cast("s1", hero0);
        lease->SetOwnerSkillItem(Item(*cast, "e1"));
        lease->SetTarget(monsters[0], true);
        lease->AttackElement = ElementEnum::Red;
        lease->Set("eventType-HpMinus", 1);
        lease->Set("HelpfulBuffCount", 2);
        // Presets changed by the use start again at their preset values.
        lease->Set("ClearBuffs", 4);
        lease->Set("SkillLevel", 3);
        lease->Set("AllDmgGet", 5);
        EXPECT_TRUE(lease->Check(readsUsedNames.get()));
    }
    auto expected = Random();
    const int32_t roll = expected.Next(10000);
    const SkillConditionVariables::Lease lease;
    EXPECT_EQ(lease.get(), used);
    EXPECT_EQ(Random(), expected);  // the one draw of a new set
    EXPECT_EQ(lease->RandomValue, roll);
    EXPECT_EQ(lease->FormulaVariables.size(), 6u);
    for (const char* name : {"ClearHelpfulBuffs", "ClearHarmfulBuffs", "ClearBuffs", "ClearMinions", "AllDmgGet"})
        EXPECT_EQ(*lease->Find(name), 0.0) << name;
    EXPECT_EQ(*lease->Find("SkillLevel"), 1.0);
    for (const char* name : {"CasterAtk", "TargetDefence", "TargetCurrentHP", "eventType-HpMinus", "HelpfulBuffCount"})
        EXPECT_EQ(lease->Find(name), nullptr) << name;
    EXPECT_EQ(lease->Target(), nullptr);
    EXPECT_EQ(lease->OwnerSkillItem(), nullptr);
    EXPECT_EQ(lease->AttackElement, ElementEnum::None);
    // The same expression now meets names that are not set: the formula's unknown-variable error, not old values.
    try {
        lease->Check(readsUsedNames.get());
        ADD_FAILURE() << "an unset name was read";
    } catch (const platform::FormulaException& e) {
        EXPECT_NE(std::string(e.what()).find("HelpfulBuffCount"), std::string::npos) << e.what();
    }
    // A lease taken while another is held gets a set of its own.
    const SkillConditionVariables::Lease nested;
    EXPECT_NE(nested.get(), lease.get());
    nested->Set("HitTimes", 3);
    EXPECT_EQ(lease->Find("HitTimes"), nullptr);
}

TEST_F(SkillConditionVariablesTest, RandomConditionPassesUpToItsValue) {
    struct Case {
        int require;
        int roll;
        bool passes;
    };
    for (const Case& c : {Case{0, 0, true}, Case{0, 1, false}, Case{2500, 2500, true}, Case{2500, 2501, false},
                          Case{9999, 9999, true}}) {
        SkillConditionVariables variables;
        variables.RandomValue = c.roll;
        auto condition = Condition("[\"3\", [" + std::to_string(c.require) + "]]");
        EXPECT_EQ(variables.Check(condition.get()), c.passes) << c.require << " vs " << c.roll;
    }
}

TEST_F(SkillConditionVariablesTest, ExpressionPassesWhenItsTruncationIsNotZero) {
    auto variables = With(hero0);
    monsters[0]->SetHealth(400);
    variables->SetTarget(monsters[0], true);
    struct Case {
        const char* expression;
        bool passes;
    };
    for (const Case& c : {Case{"0.7", false}, Case{"-1.5", true}, Case{"0", false}, Case{"2", true},
                          Case{"sqrt(-1)", false}, Case{"exp(1000)", true}, Case{"TargetCurrentHP < TargetMaxHP", true},
                          Case{"TargetCurrentHP >= TargetMaxHP", false}, Case{"CasterAtk = 100", true}}) {
        auto condition = Condition(std::string("[\"5\", [\"") + c.expression + "\"]]");
        EXPECT_EQ(variables->Check(condition.get()), c.passes) << c.expression;
    }
}

TEST_F(SkillConditionVariablesTest, CasterAndTargetRefreshWithHalvedSecondaryTargets) {
    auto variables = With(hero0);
    const double attack = static_cast<double>(hero0->AttackForSkill());
    ASSERT_GT(attack, 0);
    EXPECT_EQ(*variables->Find("CasterAtk"), attack);
    EXPECT_EQ(*variables->Find("CasterMaxHP"), 1000.0);
    EXPECT_EQ(*variables->Find("SkillLevel"), 1.0);
    EXPECT_EQ(variables->Find("TargetDefence"), nullptr);  // no target yet

    monsters[1]->SetHealth(250);
    variables->SetTarget(monsters[1], false);
    EXPECT_EQ(*variables->Find("CasterAtk"), attack * 50 / 100);
    EXPECT_EQ(*variables->Find("CasterBaseAtk"), 100.0 * 50 / 100);
    EXPECT_EQ(*variables->Find("TargetCurrentHP"), 250.0);
    EXPECT_EQ(*variables->Find("TargetMaxHP"), 1000.0);
    EXPECT_EQ(*variables->Find("TargetElement"), static_cast<double>(ElementEnum::Red));
    EXPECT_EQ(*variables->Find("TargetDefence"),
              static_cast<double>(monsters[1]->GetDefence(hero0->Element(), nullptr)));

    // The same unit again changes nothing, not even the halving.
    variables->SetTarget(monsters[1], true);
    EXPECT_EQ(*variables->Find("CasterAtk"), attack * 50 / 100);
    // Setting the attacking instance refreshes the caster with the full values.
    variables->SetAttackSkillItem(nullptr);
    EXPECT_EQ(*variables->Find("CasterAtk"), attack);
    variables->SetTarget(monsters[2], true);
    EXPECT_EQ(*variables->Find("CasterAtk"), attack);
    EXPECT_EQ(*variables->Find("TargetCurrentHP"), 1000.0);
}

// Every caster and target name holds its own unit value, with the units' values made distinct so that a value
// under another's name shows; after the secondary halving, and with the target changed and cleared.
TEST_F(SkillConditionVariablesTest, EveryCasterAndTargetNameHoldsItsUnitsValue) {
    auto variables = With(hero0);
    BattleUnit& t = *monsters[1];
    t.SetMaxMana(40);
    t.SetMana(7);
    t.SetBaseDefence(33);
    t.SetBaseAttack(120);
    t.SetAttackBoost(5);
    t.SetAttackBonus(9);
    t.SetHealth(250);
    monsters[0]->SetHealth(0);  // one ally dead
    using Read = double (*)(const BattleUnit&);
    const std::vector<std::pair<const char*, Read>> targetNames{
        {"TargetCurrentHP", [](const BattleUnit& u) { return static_cast<double>(u.Health()); }},
        {"TargetMaxHP", [](const BattleUnit& u) { return static_cast<double>(u.MaxHealth()); }},
        {"TargetBaseDefence", [](const BattleUnit& u) { return static_cast<double>(u.BaseDefence()); }},
        {"TargetCurrentMana", [](const BattleUnit& u) { return static_cast<double>(u.Mana()); }},
        {"TargetMaxMana", [](const BattleUnit& u) { return static_cast<double>(u.MaxMana()); }},
        {"TargetAtk", [](const BattleUnit& u) { return static_cast<double>(u.Attack()); }},
        {"TargetBaseAtk", [](const BattleUnit& u) { return static_cast<double>(u.BaseAttack()); }},
        {"TargetBoostAtk", [](const BattleUnit& u) { return static_cast<double>(u.AttackBoost()); }},
        {"TargetBonusAtk", [](const BattleUnit& u) { return static_cast<double>(u.AttackBonus()); }},
        {"TargetBaseMana", [](const BattleUnit& u) { return static_cast<double>(u.BaseMana()); }},
        {"TargetElement", [](const BattleUnit& u) { return static_cast<double>(static_cast<int32_t>(u.Element())); }},
        {"AlliesDead", [](const BattleUnit& u) { return static_cast<double>(u.AlliesDeadCount()); }},
        {"TroopHealBonus", [](const BattleUnit& u) { return static_cast<double>(u.TroopHealBonus()); }},
        {"TroopManaBonus", [](const BattleUnit& u) { return static_cast<double>(u.TroopManaBonus()); }},
    };
    const BattleUnit& c = *hero0;
    const double attack = static_cast<double>(c.AttackForSkill());
    const double baseAttack = static_cast<double>(c.BaseAttack());
    for (const bool main : {false, true}) {
        variables->SetTarget(monsters[1], main);
        SCOPED_TRACE(main ? "main target" : "secondary target");
        for (const auto& [name, read] : targetNames) {
            ASSERT_NE(variables->Find(name), nullptr) << name;
            EXPECT_EQ(*variables->Find(name), read(t)) << name;
        }
        const double half = main ? 1.0 : 0.5;
        EXPECT_EQ(*variables->Find("CasterAtk"), attack * half);
        EXPECT_EQ(*variables->Find("CasterBaseAtk"), baseAttack * half);
        EXPECT_EQ(*variables->Find("CasterMaxMana"), static_cast<double>(c.MaxMana()));
        EXPECT_EQ(*variables->Find("TargetDefence"), static_cast<double>(t.GetDefence(c.Element(), nullptr)));
        EXPECT_EQ(*variables->Find("CasterCurrentHP"), static_cast<double>(c.Health()));
        EXPECT_EQ(*variables->Find("CasterMaxHP"), static_cast<double>(c.MaxHealth()));
        variables->SetTarget(nullptr, true);
    }
    // Without a target the caster's values stay set and TargetDefence keeps its last value.
    EXPECT_EQ(*variables->Find("CasterBaseAtk"), baseAttack);
    EXPECT_EQ(*variables->Find("TargetDefence"), static_cast<double>(t.GetDefence(c.Element(), nullptr)));
}

TEST_F(SkillConditionVariablesTest, TriggerEventConditionsReadTheEventVariables) {
    SkillConditionVariables variables;
    auto single = Condition(R"(["6", [7]])");          // HpMinus
    auto multiple = Condition(R"(["10", [[0, 7]]])");  // ManaPlus, then HpMinus
    EXPECT_FALSE(variables.Check(single.get()));
    EXPECT_FALSE(variables.Check(multiple.get()));

    variables.Set("eventType-HpMinus", 1);
    EXPECT_TRUE(variables.Check(single.get()));
    EXPECT_TRUE(variables.Check(multiple.get()));
    // The first listed event present decides.
    variables.Set("eventType-ManaPlus", -1);
    EXPECT_FALSE(variables.Check(multiple.get()));
    variables.Set("eventType-HpMinus", std::numeric_limits<double>::infinity());
    EXPECT_FALSE(variables.Check(single.get()));
    variables.Set("eventType-HpMinus", -0.5);  // truncates to 0
    EXPECT_TRUE(variables.Check(single.get()));
}

TEST_F(SkillConditionVariablesTest, UnitAndInstanceConditions) {
    auto variables = With(hero0);
    variables->SetTarget(monsters[0], true);  // red, not a hero
    variables->AttackElement = ElementEnum::Yellow;
    const std::string heroId = hero0->Id;
    struct Case {
        std::string condition;
        bool passes;
    };
    const std::vector<Case> cases = {
        {R"(["0", [[3, 4]]])", true}, {R"(["0", [[1]]])", false}, {R"(["0", [[]]])", true},
        {R"(["7", [[1]]])", true},    {R"(["7", [[3]]])", false}, {R"(["8", [[]]])", true},
        {R"(["4", [0]])", true},      {R"(["4", [1]])", false},   {R"(["4", [2]])", true},
        {R"(["1", [[]]])", true},     {R"(["2", [2, 2]])", true}, {R"(["2", [3, 5]])", false},
    };
    for (const Case& c : cases) EXPECT_EQ(variables->Check(Condition(c.condition).get()), c.passes) << c.condition;

    // A hero target passes HeroCheck only when listed.
    variables->SetTarget(hero1, true);
    EXPECT_FALSE(variables->Check(Condition(R"(["8", [["other"]]])").get()));
    EXPECT_TRUE(variables->Check(Condition(R"(["8", [[")" + heroId + R"("]]])").get()));

    // With an attacking instance: SkillAttack passes, SpecificSkill compares its record id.
    variables->SetAttackSkillItem(item);
    EXPECT_TRUE(variables->Check(Condition(R"(["4", [1]])").get()));
    EXPECT_TRUE(variables->Check(Condition(R"(["1", [["x", "e1"]]])").get()));
    EXPECT_FALSE(variables->Check(Condition(R"(["1", [["x"]]])").get()));

    // An unknown type number gives a null condition, which fails loudly when tested.
    EXPECT_EQ(Condition(R"(["12", [0]])"), nullptr);
    EXPECT_THROW(variables->Check(nullptr), InvalidOperationException);
}

}  // namespace
