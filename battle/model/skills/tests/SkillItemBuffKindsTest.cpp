// The effect kinds that add, dispel and settle buffs and change unit attributes.

#include <algorithm>

#include "base/Exceptions.h"
#include "battle/model/skills/SkillItemAddBuff.h"
#include "battle/model/skills/SkillItemChangeUnifiedAttr.h"
#include "battle/model/skills/tests/SkillTestSupport.h"
#include "battle/model/units/ActionResult.h"

namespace {

using skilltest::ChangeAttr;
using skilltest::Json;

// A trigger condition on one event.
Json OnEvent(TriggerSkillEvent event) {
    // The event goes in as its number written as text, inside the list of one condition.
    return Json::array({Json::array({"6", Json::array({std::to_string(static_cast<int32_t>(event))})})});
}

// Keeps the order of the unit's list, so comparisons with it check the order of the buffs as well
// as their presence.
std::vector<std::string> BuffIds(const BattleUnit& unit) {
    std::vector<std::string> ids;
    for (const auto& buff : unit.BuffList) ids.push_back(buff->Id);
    return ids;
}

// Flattens the action results of all effects in the order they were written. Both levels are
// optional, and an effect that wrote nothing adds nothing. Results of normal attacks are kept
// elsewhere and don't appear here.
std::vector<ActionResultType> Types(const NewAttackResult& result) {
    std::vector<ActionResultType> types;
    if (result.TargetEffectResult)
        for (const auto& effect : *result.TargetEffectResult)
            if (effect->ActionResults)
                for (const auto& action : *effect->ActionResults) types.push_back(action->ActionResultType);
    return types;
}

// Some effects are fired through a skill, others are built from a cast skill with Item and applied
// by hand, which lets a test pass its own variables and apply one instance several times.
class BuffKindTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        // A damage over time of 100 per round.
        Effect({.id = "dotHp",
                .data = ChangeAttr(1, "health", "100"),
                .conditions = OnEvent(TriggerSkillEvent::RoundOver)});
        Effect({.id = "shieldDef", .data = ChangeAttr(0, "defence_bonus", "10")});
        // Type 1 marks a harmful buff and type 0 a helpful one. The resist, reflect and dispel
        // effects below choose by this number.
        Buff({.id = "dot", .effects = {"dotHp"}, .cover = "dot", .dispelType = 1, .turns = 3});
        Buff({.id = "shield", .effects = {"shieldDef"}, .cover = "shield", .dispelType = 0});
        // Together with the next buff this gives two grades of protection: this one stays under an
        // ordinary dispel but falls to the forced one, while sealed survives both.
        Buff({.id = "stuck", .effects = {}, .cover = "stuck", .dispellable = false, .dispelType = 1});
        Buff({.id = "sealed", .effects = {}, .cover = "sealed", .dispelType = 1, .trueUndispellable = true});
        // Answers of the apply hook: resisting harmful buffs, reflecting them.
        Effect({.id = "resistHarmful",
                .data = Json::parse(R"(["18", [[], [1], []]])"),
                .conditions = OnEvent(TriggerSkillEvent::ApplySkillEffect)});
        Effect({.id = "reflectHarmful",
                .data = Json::parse(R"(["27", [[], [1], []]])"),
                .conditions = OnEvent(TriggerSkillEvent::ApplySkillEffect)});
        Buff({.id = "resist", .effects = {"resistHarmful"}, .cover = "resist"});
        Buff({.id = "reflect", .effects = {"reflectHarmful"}, .cover = "reflect"});

        Effect({.id = "addDot", .data = Json::parse(R"(["22", [["dot"]]])")});
        Effect({.id = "checkout", .data = Json::parse(R"(["28", [[], []]])")});
        // The first parameter is the dispel type to remove. The second one, true in the next
        // effect, extends the dispel to buffs marked as not dispellable.
        Effect({.id = "clearHarmful", .data = Json::parse(R"(["12", [1, false]])")});
        Effect({.id = "clearHarmfulAll", .data = Json::parse(R"(["12", [1, true]])")});
        // Adds 100 each time, up to 250 in total for one instance.
        Effect({.id = "capped", .data = ChangeAttr(0, "attack_bonus", "100", "", "250")});
        // The closing 1 makes each application take back the previous one first.
        Effect({.id = "reset", .data = Json::parse(R"(["1", [0, "b-attack_bonus", "100", "", "", 1]])")});
        // The leading number chooses the operation: 0 adds the value, 2 sets the attribute to it,
        // and 3 moves the attribute to the caster.
        Effect({.id = "changeTo", .data = ChangeAttr(2, "attack_bonus", "5")});
        Effect({.id = "steal", .data = ChangeAttr(3, "attack_bonus", "1")});
        // The death link: breaks the dead caster's buffs on its allies, takes half their mana and hits them.
        Effect({.id = "link",
                .data = Json::parse(R"(["30", ["100", 5000]])"),
                .target = SkillEffectObject::Caster,
                .filter = TargetCondition::Dead,
                .conditions = OnEvent(TriggerSkillEvent::Dead)});
        Buff({.id = "link", .effects = {"link"}, .cover = "link"});
        // The gifts have no effects, since the link test only looks at which buffs are left.
        Buff({.id = "gift1", .effects = {}, .cover = "gift1"});
        Buff({.id = "gift2", .effects = {}, .cover = "gift2"});
        Skill("addDot", {{1, {"addDot"}}});
        Skill("checkout", {{1, {"checkout"}}});
        // Serves as a carrier: tests cast it without firing it and build the effect they need on
        // the resulting skill.
        Skill("plain", {{1, {"capped"}}});
        Start();
    }

    // Puts a buff cast by caster on unit.
    static void Give(const std::shared_ptr<BattleUnit>& unit, const std::string& id,
                     const std::shared_ptr<BattleUnit>& caster, int32_t turns = 2) {
        unit->AddBuff(std::make_shared<NewAttackResult>(), NewBuff(id, caster, turns));
    }

    // The dispel counts into these three variables and expects them to exist, so they must be
    // entered as 0 beforehand.
    static platform::FormulaVariableMap ClearCounters() {
        return {{"ClearHelpfulBuffs", 0}, {"ClearHarmfulBuffs", 0}, {"ClearBuffs", 0}};
    }
};

// Each case uses a fresh pairing of caster and target, because buffs from earlier casts stay on
// the units.
TEST_F(BuffKindTest, AddedBuffsAreAskedForResistedOrReflected) {
    // Accepted.
    auto result = Cast("addDot", hero0, 0)->Fire();
    EXPECT_EQ(BuffIds(*monsters[0]), std::vector<std::string>{"dot"});
    EXPECT_EQ(Types(*result), std::vector<ActionResultType>{ActionResultType::Buff});

    // Resisted: one Resist result and nothing added.
    Give(monsters[1], "resist", monsters[1]);
    result = Cast("addDot", hero0, 1)->Fire();
    EXPECT_EQ(BuffIds(*monsters[1]), std::vector<std::string>{"resist"});
    // The refusal comes first, followed by the entry for the target's buffs, even though nothing
    // was added to them.
    EXPECT_EQ(Types(*result), (std::vector<ActionResultType>{ActionResultType::Resist, ActionResultType::Buff}));

    // Reflected to a caster who accepts it.
    Give(monsters[2], "reflect", monsters[2]);
    result = Cast("addDot", hero0, 2)->Fire();
    EXPECT_EQ(BuffIds(*monsters[2]), std::vector<std::string>{"reflect"});
    // The buff lands on its own caster. Hero0 has nothing that resists it, so it is accepted
    // there.
    EXPECT_EQ(BuffIds(*hero0), std::vector<std::string>{"dot"});

    // Reflected to a caster who resists it: nobody gets it, only the first target's change is written.
    Give(hero1, "resist", hero1);
    // The reflected buff is asked for a second time on the caster. His refusal ends it: it doesn't
    // bounce back to the monster, and no Resist entry is written.
    result = Cast("addDot", hero1, 2)->Fire();
    EXPECT_EQ(BuffIds(*hero1), std::vector<std::string>{"resist"});
    EXPECT_EQ(BuffIds(*monsters[2]), std::vector<std::string>{"reflect"});
    EXPECT_EQ(Types(*result), (std::vector<ActionResultType>{ActionResultType::Buff, ActionResultType::Buff}));

    // A dead target gets nothing, not even a result.
    auto dead = Monster();
    dead->SetHealth(0);
    auto skill = Cast("addDot", hero0);
    auto effects = std::make_shared<TargetEffectResult>(std::make_shared<NewAttackResult>());
    platform::FormulaVariableMap variables;
    // Called directly, with its own effect result, to show that the list of action results isn't
    // even created for a dead target.
    SkillItemAddBuff::AddBuff("dot", dead, variables, skill.get(), effects);
    EXPECT_TRUE(dead->BuffList.empty());
    EXPECT_FALSE(effects->ActionResults.has_value());
}

// Three turns of 100 are taken in one go: 1000 - 3 x 100 = 700. The settled buff is then removed,
// while one without turns left stays where it is.
TEST_F(BuffKindTest, CheckoutSettlesTheRemainingTurnsAtOnce) {
    Give(monsters[0], "dot", hero0, 3);
    Give(monsters[0], "shield", hero0, 0);  // no turns left: not settled
    ASSERT_EQ(monsters[0]->Health(), 1000) << "the damage over time waits for the round's end";
    const auto types = Types(*Cast("checkout", hero0, 0)->Fire());
    EXPECT_EQ(monsters[0]->Health(), 700);
    EXPECT_EQ(BuffIds(*monsters[0]), std::vector<std::string>{"shield"});
    // The settled change is listed under its own effect and again in the checkout's result.
    EXPECT_EQ(std::count(types.begin(), types.end(), ActionResultType::BuffChangeHealth), 2);
}

// The ordinary dispel takes only dot, so it counts 1. The forced one takes dot and stuck and
// counts 2. The shield stays both times because its type is 0.
TEST_F(BuffKindTest, DispelRemovesTheDispelTypeItMayAndCountsIt) {
    struct Case {
        std::string effect;
        std::vector<std::string> left;
        double harmful;
    };
    for (const Case& c :
         {Case{"clearHarmful", {"shield", "stuck", "sealed"}, 1}, Case{"clearHarmfulAll", {"shield", "sealed"}, 2}}) {
        // Walks over a copy, because RemoveBuff changes the unit's own list during the loop.
        // Clearing it gives the second case the same start as the first.
        for (const auto& buff : std::vector<std::shared_ptr<BattleBuff>>(monsters[0]->BuffList))
            monsters[0]->RemoveBuff(nullptr, buff, nullptr);
        for (const char* id : {"dot", "shield", "stuck", "sealed"}) Give(monsters[0], id, hero0);
        auto skill = Cast("plain", hero0);
        auto item = Item(*skill, c.effect);
        auto effects = std::make_shared<TargetEffectResult>(std::make_shared<NewAttackResult>());
        auto variables = ClearCounters();
        item->ApplyEffect(monsters[0], variables, effects, nullptr);
        EXPECT_EQ(BuffIds(*monsters[0]), c.left) << c.effect;
        EXPECT_EQ(variables["ClearHarmfulBuffs"], c.harmful) << c.effect;
        EXPECT_EQ(variables["ClearHelpfulBuffs"], 0) << c.effect;
        // The total counter rises along with the one for the type; no helpful buff was removed, so
        // the two are equal.
        EXPECT_EQ(variables["ClearBuffs"], c.harmful) << c.effect;
    }
    auto skill = Cast("plain", hero0);
    platform::FormulaVariableMap none;
    // Without the counters the lookup throws instead of starting at 0.
    EXPECT_THROW(Item(*skill, "clearHarmful")->ApplyEffect(monsters[0], none, nullptr, nullptr), KeyNotFoundException);
}

TEST_F(BuffKindTest, AttributeChangesStayWithinTheirCapAndGiveBackWhatTheyChanged) {
    auto skill = Cast("plain", hero0);
    platform::FormulaVariableMap variables;
    // One instance is applied three times on purpose, because the running total that the cap
    // limits belongs to the instance.
    auto capped = std::dynamic_pointer_cast<SkillItemChangeUnifiedAttr>(Item(*skill, "capped"));
    std::vector<int64_t> steps;
    for (int i = 0; i < 3; ++i) {
        const int64_t before = monsters[0]->AttackBonus();
        capped->ApplyEffect(monsters[0], variables, nullptr, nullptr);
        steps.push_back(monsters[0]->AttackBonus() - before);
    }
    // 100 + 100 leaves 50 up to the cap of 250, so the third step is cut short.
    EXPECT_EQ(steps, (std::vector<int64_t>{100, 100, 50}));
    // A single removal gives back the whole 250, not just the last step.
    capped->RemoveEffect(monsters[0], nullptr, nullptr);
    EXPECT_EQ(monsters[0]->AttackBonus(), 0);

    // Resetting the last effect first gives back the previous change.
    auto reset = Item(*skill, "reset");
    for (int i = 0; i < 3; ++i) reset->ApplyEffect(monsters[1], variables, nullptr, nullptr);
    // Each application first takes off the earlier 100, so three of them leave 100 and not 300.
    EXPECT_EQ(monsters[1]->AttackBonus(), 100);

    monsters[2]->SetAttackBonus(8);
    Item(*skill, "changeTo")->ApplyEffect(monsters[2], variables, nullptr, nullptr);
    // The value is set and not added: 8 becomes 5, not 13.
    EXPECT_EQ(monsters[2]->AttackBonus(), 5);

    // Steal moves the whole current value to the caster, whatever the formula says.
    hero0->SetAttackBonus(0);
    auto steal = Item(*skill, "steal");
    // The monster still holds the 5 from the step before. All 5 move to hero0, although the
    // formula says 1.
    steal->ApplyEffect(monsters[2], variables, nullptr, nullptr);
    EXPECT_EQ(monsters[2]->AttackBonus(), 0);
    EXPECT_EQ(hero0->AttackBonus(), 5);
}

// The link sits on hero0 and runs when he dies. It looks for buffs he cast on his allies, so the
// shield that hero1 cast on himself has to stay.
TEST_F(BuffKindTest, ADeathLinkBreaksTheDeadCastersBuffsOnItsAlliesOnce) {
    Give(hero0, "link", hero0);
    Give(hero1, "gift1", hero0);
    Give(hero1, "gift2", hero0);
    Give(hero1, "shield", hero1);
    hero1->SetMana(75);
    auto result = std::make_shared<NewAttackResult>();
    // Far more than the hero's health, so he dies inside this call. The link runs before it
    // returns and writes its hit into the same result.
    hero0->ChangeHealth(-5000, result, monsters[0], nullptr, false, false);
    ASSERT_EQ(hero0->Health(), 0);
    EXPECT_EQ(BuffIds(*hero1), std::vector<std::string>{"shield"});
    EXPECT_EQ(hero1->Mana(), 38) << "75 - 75 x 5000 / 10000, toward zero";
    // The test doesn't fix the size of the hit; it measures the loss and compares it with the
    // change field of the last normal attack result.
    const int64_t hit = 1000 - hero1->Health();
    EXPECT_GT(hit, 0);
    ASSERT_TRUE(result->NormalAttackResults.has_value());
    const auto& health = std::get<HealthChange>(result->NormalAttackResults->back()->Result);
    EXPECT_EQ(std::get<3>(health), -hit);

    // The same instance does nothing on a second death event.
    auto link =
        std::find_if(hero0->BuffList.begin(), hero0->BuffList.end(), [](const auto& b) { return b->Id == "link"; });
    ASSERT_NE(link, hero0->BuffList.end());
    // Gives the link something to break again. That this buff and the mana of 38 survive shows the
    // instance has already been used up.
    Give(hero1, "gift1", hero0);
    // Builds the arguments of a death event by hand, as the hero is already dead and can't die a
    // second time.
    AttackEventArgs again(monsters[0], -1, result, nullptr);
    platform::FormulaVariableMap variables;
    (*(*link)->Items)[0]->ApplyEffect(hero0, variables, nullptr, &again);
    EXPECT_EQ(BuffIds(*hero1), (std::vector<std::string>{"shield", "gift1"}));
    EXPECT_EQ(hero1->Mana(), 38);
}

}  // namespace
