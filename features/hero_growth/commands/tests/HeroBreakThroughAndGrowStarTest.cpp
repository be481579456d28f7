// The breakthrough and the star growth on the loopback game server: their rules over a small roster, the
// copies a breakthrough chooses, the changes made in the mirror and the stashed requests rebuilt.

#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/commands/HeroBreakThroughCommand.h"
#include "features/hero_growth/commands/HeroGrowStarCommand.h"
#include "features/hero_growth/commands/tests/GrowthServerFixture.h"
#include "player/HeroData.h"

namespace growth_tests {
namespace {

using testsupport::PlayerDesignData;
using Ids = std::vector<std::string>;

// Serves as both the time given to each command and the mirror's update_time, so it comes back as
// "time": 1000 in the expected requests.
constexpr int64_t Now = 1000;

// Writes "grow_star" only when it is not 0, so a hero built without the argument lacks the key
// altogether. The breakthrough test depends on that: "b" has no stored star, and its star is then
// read from the design.
Json Hero(const std::string& id, const std::string& baseId, int32_t ascension, int32_t level, int32_t growStar = 0) {
    Json hero{{"id", id}, {"base_id", baseId}, {"ascension_level", ascension}, {"level", level}, {"skill_level", 1}};
    if (growStar != 0) hero["grow_star"] = growStar;
    return hero;
}

// Star growth opens at player level 10; the player is level 10 and holds 100 food. Grow-star ceilings: 31 for
// 3 stars, 53 for 4. Every step of element 3 costs 10 food; element 4 has no rules.
// Breakthroughs: "breaker" (3 stars) consumes two copies of itself and becomes "broken" (4 stars); "foodie"
// pays 10 food and consumes no hero; "lonely" needs two copies and the player holds one; "dangling" becomes a
// design that does not exist.
class BreakThroughAndGrowStarTest : public GrowthServerFixture {
protected:
    // The design rows are added and loaded before the player is built, because the heroes name
    // those designs by base_id and their power is refreshed at the end.
    void SetUp() override {
        GrowthServerFixture::SetUp();
        data.AddHeroBasics();
        data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {},
            "ascent_ceiling": {"3": "31", "4": "53"},
            "ascent_rules": {"3": {"31": [["c", ["p-food", 10]]], "41": [["c", ["p-food", 10]]],
                                   "42": [["c", ["p-food", 10]]], "50": [["c", ["p-food", 10]]]}},
            "ascent_attr_3": {"0": {"31": [1, 1, 1]}}, "ascent_attr_4": {"0": {"41": [1, 1, 1], "42": [1, 1, 1], "50": [1, 1, 1]}},
            "ascent_attr_5": {"0": {"51": [1, 1, 1]}},
            "unlock_cost": [["b", ["p-level", 10, -1]]], "block_star_rules": [], "grow_star_mark": []})"));
        // Builds a 3-star design that may break through; only the cost and the resulting design
        // vary, so a refusal can be traced to one of those two.
        auto breakable = [](const std::string& id, const Json& consume, const std::string& after) {
            Json row = PlayerDesignData::HeroRow(id, 3, "0");
            row["break_through"] = true;
            row["break_consume_cost"] = consume;
            row["break_after"] = after;
            return row;
        };
        data.Add("Hero", breakable("breaker", Json::parse(R"([["c", ["h-breaker", 2]]])"), "broken"));
        data.Add("Hero", breakable("foodie", Json::parse(R"([["c", ["p-food", 10]]])"), "broken"));
        data.Add("Hero", breakable("lonely", Json::parse(R"([["c", ["h-lonely", 2]]])"), "broken"));
        // The cost of 10 food is well within the 100 held, which leaves the missing design
        // "nowhere" as the reason for the refusal.
        data.Add("Hero", breakable("dangling", Json::parse(R"([["c", ["p-food", 10]]])"), "nowhere"));
        data.Add("Hero", PlayerDesignData::HeroRow("broken", 4, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("three", 3, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("four", 4, "0"));
        // The last argument is the element. The ascent rules have an entry for element 3 only, so
        // "other" fails at star 41, where "g41" of the default element can grow.
        data.Add("Hero", PlayerDesignData::HeroRow("fourOther", 4, "0", 4));
        data.Add("Hero", PlayerDesignData::HeroRow("two", 2, "0"));
        // The third argument sets the kind of hero: "1" makes an experience hero and "2" a skill
        // card. Both have 3 stars, so their refusal with 231 comes from the kind and not from the
        // star count.
        data.Add("Hero", PlayerDesignData::HeroRow("expHero", 3, "1"));
        data.Add("Hero", PlayerDesignData::HeroRow("card", 3, "2"));
        data.Load();

        Json heroes = Json::object();
        // The breaker and its copies: ascension 1, 2, 1, 2, 1 at levels 10, 1, 5, 2, 7, and three copies of
        // ascension 1 and level 1 that may not be used.
        for (const Json& hero :
             {Hero("b", "breaker", 1, 1), Hero("k1", "breaker", 1, 10), Hero("k2", "breaker", 2, 1),
              Hero("k3", "breaker", 1, 5), Hero("k4", "breaker", 2, 2), Hero("k5", "breaker", 1, 7),
              Hero("locked", "breaker", 1, 1), Hero("member", "breaker", 1, 1), Hero("f", "foodie", 2, 4),
              Hero("l", "lonely", 1, 1), Hero("l2", "lonely", 1, 1), Hero("d", "dangling", 1, 1),
              Hero("plain", "three", 1, 1), Hero("g42", "four", 1, 1, 42), Hero("g41", "four", 1, 1, 41),
              Hero("top", "three", 1, 1, 31), Hero("other", "fourOther", 1, 1, 41), Hero("low", "two", 1, 1),
              Hero("e", "expHero", 1, 1), Hero("s", "card", 1, 1)})
            heroes[hero["id"].get<std::string>()] = hero;
        heroes["locked"]["is_lock"] = true;
        // With "l2" locked, "l" has no other copy left to consume, although the player holds two
        // heroes of the design.
        heroes["l2"]["is_lock"] = true;
        heroes["pre"] = Hero("pre", "three", 1, 1);
        // Uses the design "three", which has no breakthrough. The answer for it is still 200 and
        // not 228, which shows that the pre mark is tested before the design.
        heroes["pre"]["is_pre"] = true;
        UsePlayer(Json{{"id", "p1"},
                       {"level", 10},
                       {"update_time", Now},
                       {"food", 100},
                       {"heroes", heroes},
                       {"teams", Json::parse(R"({"0": {"id": "0", "heroes": {"0": "member"}}})")}});
        // Refreshes each hero once up front, so that the attack, defence and health copied before
        // a command are comparable with those read after it.
        for (const auto& [id, hero] : *user->HeroDictionary) user->RefreshHeroPowerWithEquipment(id);
    }

    std::shared_ptr<HeroBreakThroughCommand> BreakThrough(const std::string& hero) {
        return std::make_shared<HeroBreakThroughCommand>(Now, user, hero);
    }
    // The next star is given by the caller and not worked out from the hero, which lets a test ask
    // for a wrong step, such as 41 to 50.
    std::shared_ptr<HeroGrowStarCommand> GrowStar(const std::string& hero, int32_t nextStar) {
        return std::make_shared<HeroGrowStarCommand>(Now, user, hero, nextStar);
    }
    // Dereferences the lookup without a test, and the lookup gives null for an id that is not
    // held. Use it only for heroes that are still in the mirror.
    HeroData& HeroOf(const std::string& id) { return *user->GetHeroDataByGuid(id); }
};

TEST_F(BreakThroughAndGrowStarTest, TheCopiesChosenAreTheLeastDevelopedFreeOnes) {
    // Ascension is compared before level. The free copies are k1 (1, level 10), k2 (2, level 1),
    // k3 (1, level 5), k4 (2, level 2) and k5 (1, level 7). Ordering by level first would have
    // picked k2 and k4; ordering by ascension first leaves k3, k5 and k1, and the cost takes the
    // first two.
    EXPECT_EQ(HeroBreakThroughCommand::GetBreakThroughCostHeroIds(*user, "b"), (Ids{"k3", "k5"}))
        << "ascension 1 at levels 5 and 7; never locked, in a team or the breaking hero";
    // Seen from "k1", the hero "b" is itself a free copy at level 1, so it comes first and pushes
    // "k5" out.
    EXPECT_EQ(HeroBreakThroughCommand::GetBreakThroughCostHeroIds(*user, "k1"), (Ids{"b", "k3"}));
    EXPECT_EQ(HeroBreakThroughCommand::GetBreakThroughCostHeroIds(*user, "l"), Ids{})
        << "the only other copy is locked";
    // An empty list has more than one meaning: no hero is needed here, while for "l" the need
    // cannot be met. The list alone therefore does not tell whether a breakthrough is possible;
    // the command answers 228 for "l" and goes through for "f".
    EXPECT_EQ(HeroBreakThroughCommand::GetBreakThroughCostHeroIds(*user, "f"), Ids{}) << "no hero item";
    EXPECT_EQ(HeroBreakThroughCommand::GetBreakThroughCostHeroIds(*user, "gone"), Ids{});
}

TEST_F(BreakThroughAndGrowStarTest, BreakThroughRulesRefuseWithoutChangingTheMirror) {
    ExpectRefused(BreakThrough("gone"), 200, "not held");
    ExpectRefused(BreakThrough("pre"), 200, "marked pre");
    ExpectRefused(BreakThrough("plain"), 228, "a design without a breakthrough");
    ExpectRefused(BreakThrough("l"), 228, "one free copy of two");
    ExpectRefused(BreakThrough("d"), 228, "a design that becomes a missing design");
    // One below the 10 food that "foodie" costs. It is set last, so the cases above run with the
    // full 100 food and cannot fail on the price.
    user->Food = 9;
    ExpectRefused(BreakThrough("f"), 228, "the consume cost unmet");
}

TEST_F(BreakThroughAndGrowStarTest, ABreakThroughConsumesTheChosenCopiesAndKeepsAscensionOne) {
    server->Reply("hero_break_through", Json::object());
    // A copy and not a reference, because the command changes the hero in the mirror and the old
    // stats are compared further down.
    const HeroData before = HeroOf("b");
    auto command = BreakThrough("b");
    command->Execute();

    // The local event is there as soon as Execute returns, before any waiting for the server.
    // Exactly one event also shows that the reply has not been counted yet.
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0].kind, Kind::LocalCheckSuccess);
    for (const char* id : {"k3", "k5"}) EXPECT_EQ(user->GetHeroDataByGuid(id), nullptr) << id;
    for (const char* id : {"k1", "k2", "k4", "locked", "member"}) EXPECT_NE(user->GetHeroDataByGuid(id), nullptr) << id;
    const HeroData& hero = HeroOf("b");
    EXPECT_EQ(hero.BaseId, "broken");
    EXPECT_EQ(hero.AscensionLevel, 1);
    // "broken" has 4 stars and "b" stores no star of its own, which gives 40.
    EXPECT_EQ(hero.GrowStar, 40) << "an unset grow star is read from the new design";

    auto param = successes[0].info.As<HeroLevelUpOrAscendParam>();
    ASSERT_TRUE(param);
    // A breakthrough leaves level and experience alone, so start and end are equal in the record.
    EXPECT_EQ(std::tie(param->HeroId, param->StartLevel, param->EndLevel, param->StartExp, param->EndExp),
              std::make_tuple("b", 1, 1, 0, 0));
    EXPECT_EQ(std::tie(param->StartAscensionLevel, param->EndAscensionLevel), std::make_tuple(1, 1))
        << "the record holds the ascension the hero really has";
    EXPECT_EQ(std::tie(param->StartAttack, param->StartDefence, param->StartHealth),
              std::tie(before.Attack, before.Defence, before.Health));
    EXPECT_EQ(std::tie(param->EndAttack, param->EndDefence, param->EndHealth),
              std::tie(hero.Attack, hero.Defence, hero.Health));
    // The record says 0 although the hero itself now reads 40, so a reader of the record cannot
    // take the new star from it.
    EXPECT_EQ(param->GrowStar, 0);

    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "hero_break_through");
    // JSON arrays compare in order, so this also fixes that the ids are sent in the order in which
    // they were chosen.
    EXPECT_EQ(requests[0].parameters,
              Json::parse(R"({"time": 1000, "player_id": "p1", "hero_id": "b", "consume_hero_ids": ["k3", "k5"]})"));
    ASSERT_TRUE(Until([&] { return !SuccessesOf(Kind::Response).empty(); }));
    // The record travelled with the local event; the event of the reply carries nothing.
    EXPECT_FALSE(SuccessesOf(Kind::Response)[0]->info.HasValue());
    EXPECT_TRUE(failures.empty());
}

TEST_F(BreakThroughAndGrowStarTest, ABreakThroughWithoutAHeroItemSendsNoIdsAndLowersTheAscension) {
    auto command = BreakThrough("f");
    command->Execute();
    EXPECT_EQ(user->Food, 90);
    // "f" started at ascension 2 and "b" at 1, and both end at 1. The level is not reset along
    // with it: "f" stays at 4.
    EXPECT_EQ(HeroOf("f").AscensionLevel, 1);
    EXPECT_EQ(HeroOf("f").Level, 4);
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    // The key is sent with an empty array and is not left out; at() would throw if it were
    // missing.
    EXPECT_EQ(requests[0].parameters.at("consume_hero_ids"), Json::array());
}

TEST_F(BreakThroughAndGrowStarTest, GrowStarRulesRefuseWithoutChangingTheMirror) {
    struct Case {
        const char* what;
        const char* hero;
        int32_t nextStar;
        int32_t code;
        int32_t food = 100;
        int32_t level = 10;
    };
    // Each row breaks one rule and leaves the rest met by the defaults of 100 food and level 10.
    // "top", for example, stands at 31, the ceiling for 3 stars, with plenty of food, so 232 can
    // only come from the ceiling. The code 233 is shared by three causes: short food, a wrong next
    // star and an element without rules.
    const Case cases[] = {
        {"below the unlock level", "g41", 42, 230, 100, 9},
        {"a hero the player does not hold", "gone", 42, 200},
        {"2 stars", "low", 30, 231},
        {"an experience hero", "e", 40, 231},
        {"a skill card", "s", 40, 231},
        {"at the ceiling with food enough", "top", 40, 232},
        {"food short", "g41", 42, 233, 9},
        {"a next star other than the successor", "g41", 50, 233},
        {"no rule for the element", "other", 42, 233},
    };
    for (const Case& c : cases) {
        // Food and level are set anew for each row because all rows share one player.
        user->Food = c.food;
        user->Level = c.level;
        ExpectRefused(GrowStar(c.hero, c.nextStar), c.code, c.what);
    }
    user->Food = 10;
    user->Level = 10;
    const std::string before = user->ToString();
    // Asks only for the result code and does not execute. The 10 food held equal the cost of the
    // step, so the comparison must accept equality.
    EXPECT_EQ(GrowStar("g41", 42)->GetResultCode(), 0) << "food just enough";
    EXPECT_EQ(user->ToString(), before) << "a passing check changes nothing";
}

TEST_F(BreakThroughAndGrowStarTest, GrowingPaysTheStepAndFiveStarsLock) {
    server->Reply("hero_grow_star", Json::object());
    // One reply is queued for each of the two requests below.
    server->Reply("hero_grow_star", Json::object());
    // The successor of 42 is 50, not 43. The step costs 10 of the 100 food, and reaching 50 locks
    // the hero.
    GrowStar("g42", 50)->Execute();
    EXPECT_EQ(HeroOf("g42").GrowStar, 50);
    EXPECT_TRUE(HeroOf("g42").IsLock);
    EXPECT_EQ(user->Food, 90);
    GrowStar("g41", 42)->Execute();
    EXPECT_EQ(HeroOf("g41").GrowStar, 42);
    // Growing by itself does not lock: 41 to 42 leaves the hero unlocked.
    EXPECT_FALSE(HeroOf("g41").IsLock);
    EXPECT_EQ(user->Food, 80);

    ASSERT_EQ(SuccessesOf(Kind::LocalCheckSuccess).size(), 2u);
    EXPECT_FALSE(SuccessesOf(Kind::LocalCheckSuccess)[0]->info.HasValue());
    const auto requests = Received(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].name, "hero_grow_star");
    EXPECT_EQ(requests[0].parameters,
              Json::parse(R"({"time": 1000, "player_id": "p1", "hero_id": "g42", "next_star": 50})"));
    ASSERT_TRUE(Until([&] { return SuccessesOf(Kind::Response).size() >= 2; }));
    EXPECT_TRUE(failures.empty());
}

TEST_F(BreakThroughAndGrowStarTest, TheStashedRequestsRebuildTheirCommands) {
    auto breakThrough = BreakThrough("b");
    auto growStar = GrowStar("g41", 42);
    breakThrough->Execute();
    growStar->Execute();
    ASSERT_EQ(Received(2).size(), 2u);
    // Moved after both commands ran, so the time of a rebuilt command shows its source: 1000 would
    // be the stashed time, 1005 is the mirror's.
    user->UpdateTime = Now + 5;

    auto rebuiltBreak = std::dynamic_pointer_cast<HeroBreakThroughCommand>(Replayed(*breakThrough));
    ASSERT_TRUE(rebuiltBreak);
    EXPECT_EQ(rebuiltBreak->HeroId, "b");
    EXPECT_EQ(rebuiltBreak->Time, Now + 5) << "at the mirror's last update time";
    auto rebuiltGrow = Replayed(*growStar);
    ASSERT_TRUE(rebuiltGrow);
    const AbstractCommand& copy = *rebuiltGrow;
    EXPECT_EQ(typeid(copy), typeid(HeroGrowStarCommand));
    // The grow star command is compared by its whole request data. The breakthrough is compared by
    // hero and time instead, since it comes back with 1005 and its request would differ from the
    // one sent.
    EXPECT_EQ(rebuiltGrow->RequestData(), growStar->RequestData());

    // Rebuilt for a hero no longer held: built, and refused by its check.
    auto orphan = AbstractUserCommand::GetCommandFromStringFunc(
        user, "hero_grow_star", Json::parse(R"({"time": 1, "hero_id": "gone", "next_star": 42})"));
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->GetResultCode(), 200);
    // Neither "time" nor "next_star" is present, and the factory returns null. This differs from
    // the case above, where complete data naming an absent hero still builds a command.
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "hero_grow_star",
                                                               Json::parse(R"({"hero_id": "g41"})")));
}

}  // namespace
}  // namespace growth_tests
