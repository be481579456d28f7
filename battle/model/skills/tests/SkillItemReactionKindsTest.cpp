// Reflected, countered and shared damage: reactions of a unit's buffs to damage it is about to take.

#include "battle/model/skills/tests/SkillTestSupport.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/Minion.h"
#include "battle/model/units/Troop.h"
#include "gamedata/skills/GdsMinion.h"

namespace {

using skilltest::ChangeAttr;
using skilltest::Json;

// The condition list shared by the reaction effects: one row of the kind and its event number,
// given as a string.
const Json kOnHpMinus = Json::parse(R"([["6", ["7"]]])");

// Most tests cast a hurt skill or call ChangeHealth directly, then read the reaction from the
// health left on both sides. The units start with 1000 health, so each expected number is 1000
// less the damage taken.
class ReactionKindTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        // The formula gives 0, yet the hit back is raised to 1. With the "300" of the other
        // records this covers both the minimum and an ordinary amount.
        Effect({.id = "reflect", .data = Json::parse(R"(["6", ["0"]])"), .conditions = kOnHpMinus});
        Effect({.id = "counter", .data = Json::parse(R"(["7", ["300"]])"), .conditions = kOnHpMinus});
        Effect({.id = "share", .data = Json::parse(R"(["8", []])"), .conditions = kOnHpMinus});
        Effect({.id = "reflect300", .data = Json::parse(R"(["6", ["300"]])"), .conditions = kOnHpMinus});
        Buff({.id = "reflect300", .effects = {"reflect300"}, .cover = "reflect"});
        Buff({.id = "reflect", .effects = {"reflect"}, .cover = "reflect"});
        Buff({.id = "counter", .effects = {"counter"}, .cover = "counter"});
        Buff({.id = "share", .effects = {"share"}, .cover = "share"});
        // "hurt500" and its like name the skill and its one effect alike, so the same id works for
        // Cast and for Item.
        for (int amount : {500, 1000, 2}) {
            const std::string id = "hurt" + std::to_string(amount);
            // The amount is written without a sign but is taken away: hurt500 brings 1000 health
            // down to 500.
            Effect({.id = id, .data = ChangeAttr(1, "health", std::to_string(amount))});
            Skill(id, {{1, {id}}});
        }
        Start();
    }

    // The unit is both holder and caster of the buff, so a reaction has no third unit involved.
    static void Give(const std::shared_ptr<BattleUnit>& unit, const std::string& id) {
        unit->AddBuff(std::make_shared<NewAttackResult>(), NewBuff(id, unit));
    }

    // Every action of the cast's effect results.
    static ActionResultList Actions(const NewAttackResult& result) {
        // The cast must have produced an effect list, which is read unconditionally. An effect
        // result without actions is passed over.
        ActionResultList actions;
        for (const auto& effect : *result.TargetEffectResult)
            if (effect->ActionResults)
                actions.insert(actions.end(), effect->ActionResults->begin(), effect->ActionResults->end());
        return actions;
    }

    // A pawn attacker of the heroes' colour, as a pawn attack leaves it after gathering its heroes.
    static std::shared_ptr<Fight::Troop> Pawn(std::optional<std::vector<std::shared_ptr<BattleUnit>>> heroes) {
        // With no heroes given, SameColorHeroes stays unset, which is a different state from an
        // empty list.
        auto troop = std::make_shared<Fight::Troop>(ElementEnum::Yellow, 0);
        if (heroes)
            troop->SameColorHeroes = std::make_shared<const Fight::Troop::HeroList>(heroes->begin(), heroes->end());
        return troop;
    }
};

// Both halves use the same hit of 500. The reflect leaves its unit at 1000 and returns 1; the
// counter lets the 500 through and returns 300, so the attacker ends at 700.
TEST_F(ReactionKindTest, AReflectCancelsTheHitAndACounterLetsItThrough) {
    Give(monsters[0], "reflect");
    auto result = Cast("hurt500", hero0, 0)->Fire();
    EXPECT_EQ(monsters[0]->Health(), 1000);
    EXPECT_EQ(hero0->Health(), 999) << "a hit back is at least 1";
    const auto actions = Actions(*result);
    const bool marked = std::any_of(actions.begin(), actions.end(), [&](const auto& action) {
        // get_if yields null for actions that carry another type of result, so they are skipped
        // and do not throw.
        const auto* health = std::get_if<HealthChange>(&action->Result);
        return action->ActionBattleUnit == monsters[0] && health && std::get<0>(*health) == AttackResultEnum::Reflect;
    });
    EXPECT_TRUE(marked) << "the reflect marker is written on the reflecting unit";

    // A monster and a hero that the first half did not touch, so the numbers start from 1000
    // again.
    Give(monsters[1], "counter");
    Cast("hurt500", hero1, 1)->Fire();
    EXPECT_EQ(monsters[1]->Health(), 500);
    EXPECT_EQ(hero1->Health(), 700);
}

// Both sides hold a reflect. Were the returned hit reflected in turn, the monster would lose
// health or the two buffs would answer each other without end.
TEST_F(ReactionKindTest, AReactionIsNeverReactedTo) {
    // The reflecting hero takes the other reflect's hit back without reflecting it.
    Give(monsters[0], "reflect");
    Give(hero0, "reflect");
    Cast("hurt500", hero0, 0)->Fire();
    EXPECT_EQ(monsters[0]->Health(), 1000);
    EXPECT_EQ(hero0->Health(), 999);
}

TEST_F(ReactionKindTest, PiercedBuffAndCasterlessDamageIsNotReflected) {
    Give(monsters[0], "reflect");
    auto cast = Cast("hurt500", hero0);
    // The buff matters only as the source of the item, which marks the damage as coming from a
    // buff. It is not given to any unit.
    auto fromBuff = NewBuff("counter", hero0);
    // The skill behind the item has no caster. hero0 is still passed as the attacker below, so it
    // is the item's side that prevents the reflect.
    auto casterless = Cast("hurt500", nullptr);
    struct Case {
        const char* name;
        std::shared_ptr<SkillItem> item;
        bool pierce;
    };
    for (const Case& c :
         {Case{"pierced", Item(*cast, "hurt500"), true}, Case{"from a buff", Item(*fromBuff, "hurt500"), false},
          Case{"without a caster", Item(*casterless, "hurt500"), false}}) {
        // Each case takes 500 from the monster, so both units are put back to 1000 first.
        monsters[0]->SetHealth(1000);
        hero0->SetHealth(1000);
        monsters[0]->ChangeHealth(-500, std::make_shared<NewAttackResult>(), hero0, c.item, c.pierce, false);
        EXPECT_EQ(monsters[0]->Health(), 500) << c.name;
        EXPECT_EQ(hero0->Health(), 1000) << c.name;
    }
    // The same hit unpierced is reflected.
    monsters[0]->SetHealth(1000);
    monsters[0]->ChangeHealth(-500, std::make_shared<NewAttackResult>(), hero0, Item(*cast, "hurt500"), false, false);
    EXPECT_EQ(monsters[0]->Health(), 1000);
    EXPECT_EQ(hero0->Health(), 999);
}

// Each share is rounded down but is at least 1: 1000 / 3 gives 333 each, 999 in all, while 2 / 3
// would give 0 and becomes 1 each, 3 in all. The sum may thus fall short of the hit or exceed it.
TEST_F(ReactionKindTest, SharersSplitTheHitEvenly) {
    for (const auto& monster : monsters) Give(monster, "share");
    for (const auto& monster : monsters) EXPECT_TRUE(monster->IsShareAttack);
    struct Case {
        const char* skill;
        int64_t each;
    };
    for (const Case& c : {Case{"hurt1000", 333}, Case{"hurt2", 1}}) {
        for (const auto& monster : monsters) monster->SetHealth(1000);
        Cast(c.skill, hero0, 0)->Fire();
        for (size_t i = 0; i < monsters.size(); ++i) EXPECT_EQ(monsters[i]->Health(), 1000 - c.each) << c.skill << i;
    }
    // A dead sharer takes no share.
    monsters[2]->SetHealth(0);
    monsters[0]->SetHealth(1000);
    monsters[1]->SetHealth(1000);
    Cast("hurt1000", hero0, 0)->Fire();
    EXPECT_EQ(monsters[0]->Health(), 500);
    EXPECT_EQ(monsters[1]->Health(), 500);
    // Any share instance that goes clears the mark.
    monsters[0]->RemoveBuff(nullptr, monsters[0]->BuffList[0], nullptr);
    EXPECT_FALSE(monsters[0]->IsShareAttack);
}

TEST_F(ReactionKindTest, AMinionsOwnerTakesTheHitBack) {
    Give(monsters[1], "counter");
    // The record is built here and handed to AddMinion directly, so it need not be registered.
    // HpRate 1000 of 10000 gives the minion 1000 * 1000 / 10000 = 100 health.
    GdsMinion gds;
    gds.Id = "m";
    gds.HpRate = 1000;
    gds.AttackRate = 10000;
    auto effects = std::make_shared<TargetEffectResult>(std::make_shared<NewAttackResult>());
    hero1->AddMinion(gds, hero1, *effects);
    const std::shared_ptr<BattleUnit> minion = hero1->Minions[0];
    auto cast = Cast("hurt500", minion);
    monsters[1]->ChangeHealth(-500, std::make_shared<NewAttackResult>(), minion, Item(*cast, "hurt500"), false, false);
    EXPECT_EQ(monsters[1]->Health(), 500);
    // The sum is checked because the hit may be split between owner and minion: 1000 + 100 - 300 =
    // 800 holds however the 300 falls.
    EXPECT_EQ(hero1->Health() + minion->Health(), 1000 + 100 - 300) << "the owner (through its minion) takes 300";
}

// The answer is divided by the number of heroes listed, the dead included, and the living ones
// take one part each. 300 over two heroes is 150 each, leaving 850; with a dead third it is 100
// each, leaving 900. An amount of 0 still costs each hero 1.
TEST_F(ReactionKindTest, APawnAttackIsAnsweredByTheLivingHeroesOfItsColour) {
    auto dead = Hero(1000, 100, 50);
    dead->SetHealth(0);
    struct Case {
        const char* buff;
        std::vector<std::shared_ptr<BattleUnit>> heroes;
        int64_t monsterAfter;  // of 1000, after a pawn hit of 500
        int64_t heroAfter;     // each living hero, of 1000
    };
    for (const Case& c :
         {Case{"reflect300", {hero0, hero1}, 1000, 850}, Case{"reflect300", {hero0, dead, hero1}, 1000, 900},
          Case{"reflect", {hero0, hero1}, 1000, 999}, Case{"counter", {hero0, hero1}, 500, 850}}) {
        SCOPED_TRACE(c.buff + std::string(" with ") + std::to_string(c.heroes.size()) + " heroes");
        while (!monsters[0]->BuffList.empty()) monsters[0]->RemoveBuff(nullptr, monsters[0]->BuffList.back(), nullptr);
        // Runs after the loop has emptied the buff list, so that the case's own buff is the only
        // one to answer.
        Give(monsters[0], c.buff);
        for (const auto& unit : {monsters[0], hero0, hero1}) unit->SetHealth(1000);
        auto result = std::make_shared<NewAttackResult>();
        // The return value is the change that took place: 0 when the hit is reflected, -500 when
        // it is countered. A pawn attack has no skill item, hence the null.
        const int64_t change = monsters[0]->ChangeHealth(-500, result, Pawn(c.heroes), nullptr, false, false);
        EXPECT_EQ(change, c.monsterAfter - 1000);
        EXPECT_EQ(monsters[0]->Health(), c.monsterAfter);
        EXPECT_EQ(hero0->Health(), c.heroAfter);
        EXPECT_EQ(hero1->Health(), c.heroAfter);
        EXPECT_EQ(dead->Health(), 0);
        // Each answer and the reflect marker are written on the reflecting instance's effect result.
        std::vector<std::pair<std::shared_ptr<BattleUnit>, AttackResultEnum>> written;
        // std::get throws on another type of result, so this also demands that each action written
        // is a health change.
        for (const auto& action : Actions(*result))
            written.emplace_back(action->ActionBattleUnit, std::get<0>(std::get<HealthChange>(action->Result)));
        // The order counts: the heroes' losses in list order, then the reflect marker. The dead
        // hero gets no entry.
        std::vector<std::pair<std::shared_ptr<BattleUnit>, AttackResultEnum>> expected = {
            {hero0, AttackResultEnum::HealthChange}, {hero1, AttackResultEnum::HealthChange}};
        // Full health after the hit means that it was reflected; a counter writes no marker.
        if (c.monsterAfter == 1000) expected.emplace_back(monsters[0], AttackResultEnum::Reflect);
        EXPECT_EQ(written, expected);
    }
}

TEST_F(ReactionKindTest, APawnHitWithoutHeroesOfItsColourOrPiercedIsNotAnswered) {
    Give(monsters[0], "reflect300");
    struct Case {
        const char* name;
        std::optional<std::vector<std::shared_ptr<BattleUnit>>> heroes;
        bool pierce;
    };
    // Either reason is enough: the first case is not pierced but has no heroes to answer, the
    // second has two heroes but is pierced. The monster takes the full 500 in both.
    for (const Case& c : {Case{"no hero of the colour", std::nullopt, false},
                          Case{"pierced", std::vector<std::shared_ptr<BattleUnit>>{hero0, hero1}, true}}) {
        for (const auto& unit : {monsters[0], hero0, hero1}) unit->SetHealth(1000);
        monsters[0]->ChangeHealth(-500, std::make_shared<NewAttackResult>(), Pawn(c.heroes), nullptr, c.pierce, false);
        EXPECT_EQ(monsters[0]->Health(), 500) << c.name;
        EXPECT_EQ(hero0->Health(), 1000) << c.name;
        EXPECT_EQ(hero1->Health(), 1000) << c.name;
    }
}

}  // namespace
