// The effect kinds that decide which effects reach a unit, change the board and manage minions.

#include "battle/model/board/PawnElement.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/skills/SkillItemResist.h"
#include "battle/model/skills/tests/SkillTestSupport.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/Minion.h"
#include "gamedata/skills/GdsMinion.h"

namespace skill_item_control_kinds_test {

namespace {

using skilltest::ChangeAttr;
using skilltest::Json;

// Builds a condition list of one row, "6" followed by the event's number written as a decimal
// string. The number comes from the enum, so renumbering the events cannot leave a literal behind
// in the tests.
Json OnEvent(TriggerSkillEvent event) {
    return Json::array({Json::array({"6", Json::array({std::to_string(static_cast<int32_t>(event))})})});
}

// An absent list gives an empty vector, so a comparison with {} cannot tell "no list" from "a list
// without actions".
std::vector<ActionResultType> Types(const std::optional<ActionResultList>& actions) {
    std::vector<ActionResultType> types;
    if (actions)
        for (const auto& action : *actions) types.push_back(action->ActionResultType);
    return types;
}

// Joins the actions of all effect results in list order, so an expected vector pins both the order
// of the targets and the order of the actions within each.
std::vector<ActionResultType> Types(const NewAttackResult& result) {
    std::vector<ActionResultType> types;
    if (result.TargetEffectResult)
        for (const auto& effect : *result.TargetEffectResult) {
            const auto more = Types(effect->ActionResults);
            types.insert(types.end(), more.begin(), more.end());
        }
    return types;
}

// Two ways of driving effects meet here: Cast(...)->Fire() goes through target choice, so it shows
// who is reached, while Apply runs one effect item directly on a given target and hands back what
// it wrote.
class ControlKindTest : public skilltest::SkillFixture {
protected:
    // The records are registered before Start. Tests that add more records of their own empty
    // monsters and call Start again afterwards.
    void SetUp() override {
        Effect({.id = "taunt", .data = Json::parse(R"(["31", []])")});
        Effect({.id = "ghost", .data = Json::parse(R"(["20", []])")});
        Buff({.id = "taunt", .effects = {"taunt"}, .cover = "taunt"});
        Buff({.id = "ghost", .effects = {"ghost"}, .cover = "ghost"});
        // Adds 1 to the attack bonus of each opponent it reaches, so AttackBonus() later reads as
        // a count of hits per monster.
        Effect({.id = "pokeAll", .data = ChangeAttr(0, "attack_bonus", "1"), .target = SkillEffectObject::OpponentAll});
        Skill("pokeAll", {{1, {"pokeAll"}}});
        Effect({.id = "summon", .data = Json::parse(R"(["9", [2, "mini"]])")});
        // "nowhere" has no Minion record, which makes this the failing twin of "summon".
        Effect({.id = "summonMissing", .data = Json::parse(R"(["9", [2, "nowhere"]])")});
        Effect({.id = "clearMinions", .data = Json::parse(R"(["16", []])")});
        Effect({.id = "resetBoard", .data = Json::parse(R"(["11", []])")});
        // 3000 is a share in ten-thousandths: an owner with 1000 health gets a minion with 1000 *
        // 3000 / 10000 = 300.
        Add("Minion", GdsMinion(skilltest::MinionRow("mini", 3000)));
        Skill("plain", {{1, {"pokeAll"}}});
        Start();
        // Created but not fired. It serves as the skill from which Apply takes its items, so no
        // attack bonus has changed when a test begins.
        skill = Cast("plain", hero0);
    }

    // An effect result of the fixture's attack result, which outlives it.
    std::shared_ptr<TargetEffectResult> NewEffects() { return std::make_shared<TargetEffectResult>(attack); }
    // Applies the effect record id to target with a fresh effect result, as a cast does.
    std::shared_ptr<TargetEffectResult> Apply(const std::string& id, const std::shared_ptr<BattleUnit>& target) {
        // The item is built from the record id, which need not be among the effects that "plain"
        // lists.
        auto item = Item(*skill, id);
        // The item's own result and the one passed to ApplyEffect must be the same object, so that
        // whatever the effect writes ends up in the single list returned.
        item->EffectResult = NewEffects();
        item->ApplyEffect(target, variables, item->EffectResult, nullptr);
        return item->EffectResult;
    }

    std::shared_ptr<BattleSkill> skill;
    std::shared_ptr<NewAttackResult> attack = std::make_shared<NewAttackResult>();
    // Shared by all Apply calls of a test, so a value one effect leaves here is still present for
    // the next one unless the test resets it.
    platform::FormulaVariableMap variables;
};

// Redirection hangs on creation order: a skill made after the taunt is drawn to the taunter, one
// made before it still reaches everybody. That is why one skill is created first and fired late.
TEST_F(ControlKindTest, ATaunterDrawsLaterEffectsAwayFromItsAllies) {
    auto earlier = Cast("pokeAll", hero0);  // created before the taunt
    auto buff = NewBuff("taunt", monsters[0]);
    monsters[0]->AddBuff(std::make_shared<NewAttackResult>(), buff);
    ASSERT_TRUE(monsters[0]->IsTaunt);
    // A number and not a flag, unlike IsTaunt: it goes to 1 on each ally while the taunt lasts and
    // back to 0 on removal.
    EXPECT_EQ(monsters[1]->ProtectedByTaunt, 1);
    EXPECT_EQ(monsters[2]->ProtectedByTaunt, 1);

    auto result = Cast("pokeAll", hero0)->Fire();
    // The taunter gains 1, not 3: the two hits drawn away from its allies are dropped and not
    // added to its own.
    EXPECT_EQ(monsters[0]->AttackBonus(), 1) << "the taunter takes the effect";
    EXPECT_EQ(monsters[1]->AttackBonus(), 0);
    EXPECT_EQ(monsters[2]->AttackBonus(), 0);
    EXPECT_EQ(Types(*result),
              (std::vector<ActionResultType>{ActionResultType::Taunt, ActionResultType::ProtectedByTaunt,
                                             ActionResultType::ProtectedByTaunt}));
    earlier->Fire();
    EXPECT_EQ(monsters[1]->AttackBonus(), 1) << "a skill created before the taunt is not redirected";

    auto removal = std::make_shared<NewAttackResult>();
    // The same buff object that was added has to be passed back, which is why the test keeps it in
    // a variable.
    monsters[0]->RemoveBuff(removal, buff, nullptr);
    EXPECT_FALSE(monsters[0]->IsTaunt);
    EXPECT_EQ(monsters[1]->ProtectedByTaunt, 0);
    EXPECT_EQ(monsters[2]->ProtectedByTaunt, 0);
    EXPECT_EQ(Types(removal->BuffResults),
              (std::vector<ActionResultType>{ActionResultType::Buff, ActionResultType::Buff}));
    Cast("pokeAll", hero0)->Fire();
    // 2 is one from the earlier skill and one from this last cast. The cast made under the taunt
    // added nothing here.
    EXPECT_EQ(monsters[2]->AttackBonus(), 2);
}

// The monsters beside the ghost are still hit, so the ghost is left out of the targets without
// stopping the cast.
TEST_F(ControlKindTest, AGhostIsOutOfTheOtherSidesReachWhileItsBuffLasts) {
    auto buff = NewBuff("ghost", monsters[1]);
    monsters[1]->AddBuff(std::make_shared<NewAttackResult>(), buff);
    EXPECT_TRUE(monsters[1]->IsGhost);
    Cast("pokeAll", hero0)->Fire();
    EXPECT_EQ(monsters[1]->AttackBonus(), 0);
    EXPECT_EQ(monsters[0]->AttackBonus(), 1);
    monsters[1]->RemoveBuff(nullptr, buff, nullptr);
    EXPECT_FALSE(monsters[1]->IsGhost);
}

// The two kinds combine their lists differently. Resist needs the buff's dispel type in the second
// list, and a cover alone gives Ok. Reflect answers when either the dispel type or the cover list
// is filled and matches, but gives Ok when both are filled, even though both match.
TEST_F(ControlKindTest, ResistAndReflectCompareTheirKeys) {
    Effect({.id = "bleedHp", .data = ChangeAttr(1, "health", "10")});
    struct Case {
        const char* name;
        Json data;
        std::string buffCover;
        // Compared with the second list of the data: a buff of type 1 matches [1] and passes a
        // resist that lists [0].
        int buffDispel;
        ApplySkillEffectResult answer;
    };
    const std::vector<Case> cases = {
        {"resist of harmful buffs", Json::parse(R"(["18", [[], [1], []]])"), "dot_bleed", 1,
         ApplySkillEffectResult::Resist},
        {"resist of harmful bleeds", Json::parse(R"(["18", [[], [1], ["dot_bleed"]]])"), "dot_bleed", 1,
         ApplySkillEffectResult::Resist},
        {"resist by cover only", Json::parse(R"(["18", [[], [], ["dot_bleed"]]])"), "dot_bleed", 1,
         ApplySkillEffectResult::Ok},
        {"resist of helpful buffs", Json::parse(R"(["18", [[], [0], []]])"), "dot_bleed", 1,
         ApplySkillEffectResult::Ok},
        {"reflect by cover only", Json::parse(R"(["27", [[], [], ["dot_bleed"]]])"), "dot_bleed", 0,
         ApplySkillEffectResult::Reflect},
        {"reflect of harmful buffs", Json::parse(R"(["27", [[], [1], []]])"), "dot_bleed", 1,
         ApplySkillEffectResult::Reflect},
        {"reflect of harmful bleeds", Json::parse(R"(["27", [[], [1], ["dot_bleed"]]])"), "dot_bleed", 1,
         ApplySkillEffectResult::Ok},
    };
    // Each case gets numbered records of its own, so that all of them can be registered before the
    // single Start below.
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        Effect({.id = "answer" + n, .data = cases[i].data, .conditions = OnEvent(TriggerSkillEvent::ApplySkillEffect)});
        Buff({.id = "answer" + n, .effects = {"answer" + n}, .cover = "answer"});
        Buff({.id = "bleed" + n,
              .effects = {"bleedHp"},
              .cover = cases[i].buffCover,
              .dispelType = cases[i].buffDispel});
    }
    // Emptied first, so that the list holds no unit of the battle SetUp began.
    monsters.clear();
    Start();
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        // A new unit for each case keeps the answering buffs of earlier cases from replying as
        // well.
        auto unit = Monster();
        unit->AddBuff(std::make_shared<NewAttackResult>(), NewBuff("answer" + n, unit));
        auto bleed = NewBuff("bleed" + n, hero0);  // created after the answering buff
        EXPECT_EQ(unit->CheckApplyBuffEffect(NewEffects(), bleed), cases[i].answer) << cases[i].name;
    }
    // A resist acts only on what was created after it.
    auto older = NewBuff("bleed0", hero0);
    // Same records as case 0, which resists. Only the order of creation differs, and that turns
    // the answer into Ok.
    auto unit = Monster();
    unit->AddBuff(std::make_shared<NewAttackResult>(), NewBuff("answer0", unit));
    EXPECT_EQ(unit->CheckApplyBuffEffect(NewEffects(), older), ApplySkillEffectResult::Ok);
}

TEST_F(ControlKindTest, PawnStatesChangeForAChosenCountOfQualifyingCells) {
    struct Case {
        Json count;
        std::vector<int32_t> draws;  // bounds of the draws expected
        size_t blurred;
    };
    // Five cells qualify. "1" takes a fixed count, 3. "2" takes a share, 5 * 5000 / 10000 = 2.5,
    // cut to 2. "3" first draws once per cell against its threshold: 0 lets all five through,
    // 10000 none. The bounds 4, 3, 2, 1 are those of a shuffle of five items, which is not run
    // when no cell is left.
    const std::vector<Case> cases = {
        {Json::parse(R"(["1", [3]])"), {4, 3, 2, 1}, 3},
        {Json::parse(R"(["2", [5000]])"), {4, 3, 2, 1}, 2},
        {Json::parse(R"(["3", [10000]])"), {10000, 10000, 10000, 10000, 10000}, 0},
        {Json::parse(R"(["3", [0]])"), {10000, 10000, 10000, 10000, 10000, 4, 3, 2, 1}, 5},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        Effect({.id = "pawns" + std::to_string(i),
                .data = Json::array(
                    {"34", Json::array({Json::array({3}), Json::array(), Json::array(), 1, cases[i].count})})});
    monsters.clear();
    Start(777);
    // Start began another battle, so the skill made in SetUp is replaced by one that belongs to
    // this battle.
    skill = Cast("plain", hero0);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string id = "pawns" + std::to_string(i);
        PawnsData& board = AbstractBattleCommand::PawnsData();
        // The board is rebuilt for each case, since cells blurred by the previous one would
        // otherwise be counted again.
        for (int32_t cell = 0; cell < PawnsData::ElementCount; ++cell) {
            const ElementEnum colour = cell % 7 == 2 ? ElementEnum::Red : ElementEnum::Yellow;
            board.SetBattleElement(
                cell, std::make_shared<PawnElement>(GdsEnumPawnType::Normal, colour, GdsEnumPawnStatus::Normal));
        }
        // A copy of the generator's state. Making the expected draws on it and comparing states
        // afterwards checks the number, order and bounds of the draws at once.
        const BattleRandom before = Random();
        auto effects = Apply(id, nullptr);
        std::vector<int32_t> blurred;
        for (int32_t cell = 0; cell < PawnsData::ElementCount; ++cell)
            if (board.GetBattleElement(cell)->GdsEnumPawnStatus == GdsEnumPawnStatus::Blur) blurred.push_back(cell);
        EXPECT_EQ(blurred.size(), c.blurred) << c.count.dump();
        for (int32_t cell : blurred) EXPECT_EQ(cell % 7, 2) << "only red cells";
        BattleRandom expected = before;
        for (int32_t bound : c.draws) expected.Next(bound);
        EXPECT_EQ(Random(), expected) << c.count.dump();
        // Must stop the test on failure, because the next line reads the first action
        // unconditionally.
        ASSERT_EQ(Types(effects->ActionResults), std::vector<ActionResultType>{ActionResultType::RefreshPawnState});
        auto kept = std::get<std::vector<int32_t>>((*effects->ActionResults)[0]->Result);
        // The effect reports the cells in the order it chose them, while blurred was gathered in
        // ascending order.
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, blurred);
    }
}

// What is checked is the request: the flag on the board and one BoardRefresh action. The cells
// themselves are not looked at.
TEST_F(ControlKindTest, TheBoardResetAsksForARearrangement) {
    auto effects = Apply("resetBoard", nullptr);
    EXPECT_TRUE(AbstractBattleCommand::PawnsData().ItemTriggerRearrange);
    EXPECT_EQ(Types(effects->ActionResults), std::vector<ActionResultType>{ActionResultType::BoardRefresh});
}

TEST_F(ControlKindTest, SummonsKeepThreeMinionsAndClearingCountsThem) {
    Apply("summon", hero0);
    // New minions go in at the front, so the back of the list is the oldest one.
    const std::shared_ptr<Minion> oldest = hero0->Minions.back();
    auto effects = Apply("summon", hero0);
    ASSERT_EQ(hero0->Minions.size(), 3u);
    // Two minions stand already. The first new one makes three; before the second is added the
    // oldest has to leave, so the removal sits between the two additions.
    EXPECT_EQ(Types(effects->ActionResults),
              (std::vector<ActionResultType>{ActionResultType::AddMinion, ActionResultType::RemoveMinion,
                                             ActionResultType::AddMinion}));
    EXPECT_EQ(std::get<std::shared_ptr<Minion>>((*effects->ActionResults)[1]->Result), oldest);
    EXPECT_EQ(std::find(hero0->Minions.begin(), hero0->Minions.end(), oldest), hero0->Minions.end());
    EXPECT_EQ(hero0->Minions[0]->Health(), 300) << "30% of the owner's health";

    Apply("summonMissing", hero1);
    EXPECT_TRUE(hero1->Minions.empty());

    // Set to 0 so that the 3 read below can only come from this clear.
    variables["ClearMinions"] = 0;
    effects = Apply("clearMinions", hero0);
    EXPECT_TRUE(hero0->Minions.empty());
    EXPECT_EQ(variables["ClearMinions"], 3);
    EXPECT_EQ(Types(effects->ActionResults), std::vector<ActionResultType>(3, ActionResultType::RemoveMinion));
}

TEST_F(ControlKindTest, ABuffCastByARemovedMinionKeepsItsCaster) {
    // The caster decides which side's round counts the buff down; it must not depend on who else still holds
    // the removed minion (the presentation's results do in a live battle, nothing does in a replay).
    Apply("summon", monsters[0]);
    std::weak_ptr<Minion> minion = monsters[0]->Minions[0];
    // The buff sits on a hero but is cast by an enemy minion, so holder and caster belong to
    // different sides and the rounds below can tell which one counts.
    auto buff = NewBuff("ghost", monsters[0]->Minions[0]);
    hero0->AddBuff(std::make_shared<NewAttackResult>(), buff);
    Apply("clearMinions", monsters[0]);
    ASSERT_TRUE(monsters[0]->Minions.empty());
    // The minion has left its owner's list by now, yet the buff must still reach it to know its
    // side.
    ASSERT_NE(buff->Owner(), nullptr);
    EXPECT_TRUE(buff->Owner()->IsEnemy());
    hero0->BuffRoundChange(nullptr, CasterType::Hero);
    EXPECT_EQ(buff->Turns, 2) << "the player's round does not count an enemy minion's buff";
    // The caster's side is the enemy, so this round takes the turns from 2 to 1.
    hero0->BuffRoundChange(nullptr, CasterType::Enemy);
    EXPECT_EQ(buff->Turns, 1);
}

}  // namespace

}  // namespace skill_item_control_kinds_test
