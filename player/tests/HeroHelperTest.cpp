/*
 * Checks the hero and troop helpers against a small set of design rows: the experience consumed
 * units give, membership in each kind of team, the level cap and the two break-through checks.
 * SetUp adds the rows and loads them before each test, so a test can name a design such as "red4"
 * and know its stats. The tests on teams and break-throughs build a player from JSON text and ask
 * about unit ids in it. Their tables keep the expected answer beside the input, and a failing case
 * prints its input or label.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsHero.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

class HeroHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        // The arguments are id, star, hero type and element. Red designs share element 3 and the
        // blue one has 4, which decides whether the same-element rate applies.
        data.Add("Hero", PlayerDesignData::HeroRow("exp3_red", 3, "1", 3));
        data.Add("Hero", PlayerDesignData::HeroRow("exp1_red", 1, "1", 3));
        data.Add("Hero", PlayerDesignData::HeroRow("exp2_red", 2, "1", 3));
        data.Add("Hero", PlayerDesignData::HeroRow("exp3_blue", 3, "1", 4));
        data.Add("Hero", PlayerDesignData::HeroRow("red4", 4, "0", 3));
        data.Add("Hero", PlayerDesignData::HeroRow("red6", 6, "0", 3));
        data.Add("Troop", PlayerDesignData::TroopRow("t1", 1, 4));
        data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {},
            "ascent_ceiling": {"4": "42"}, "ascent_rules": {"3": {"41": [["c", ["p-food", 10]]]}},
            "ascent_attr_3": {}, "ascent_attr_4": {}, "ascent_attr_5": {}, "unlock_cost": [],
            "block_star_rules": [], "grow_star_mark": []})"));
        // Worth by the consumed hero's star, so "exp3_red" counts 100 before any rate. The odd 5
        // and 7 become 2.5 and 3.5 when halved, which exposes the rounding.
        data.HeroSection().ExpHeroAdd = Gds::StringIntMap{{"3", 100}, {"1", 5}, {"2", 7}};
        // Rates are ten-thousandths added to the whole: 5000 turns 100 into 100 x 1.5 = 150.
        data.HeroSection().AddExpRate = std::vector<int32_t>{0, 5000};
        Gds::Troop& troops = data.TroopSection();
        troops._levelupData.insert_or_assign(
            "1", Array2Of<int32_t>{std::vector<int32_t>{0, 0, 0}, std::vector<int32_t>{10, 1, 2},
                                   std::vector<int32_t>{10, 1, 3}});
        // A breakthrough needs the hero itself at levels 10 to 20 and one spare hero of its design.
        Json breaker = PlayerDesignData::HeroRow("breaker", 4, "0", 3);
        breaker["break_through"] = true;
        breaker["break_self_cost"] = Json::parse(R"([["b", ["ha-level", 10, 20]]])");
        breaker["break_consume_cost"] = Json::parse(R"([["c", ["h-breaker", 1]]])");
        data.Add("Hero", breaker);
        // The copy keeps the level range, and its spare-hero cost is emptied below, so a level 10
        // "closed" hero can fail on nothing but the break_through flag.
        Json closed = breaker;
        closed["id"] = "closed";
        closed["break_through"] = false;
        closed["break_consume_cost"] = Json::array();
        data.Add("Hero", closed);
        data.Load();
    }

    static std::vector<std::shared_ptr<HeroData>> Heroes(std::initializer_list<const char*> baseIds) {
        std::vector<std::shared_ptr<HeroData>> list;
        for (const char* id : baseIds) list.push_back(std::make_shared<HeroData>(id));
        return list;
    }

    PlayerDesignData data;
};

}  // namespace

TEST_F(HeroHelperTest, ExperienceOfConsumedHeroesByElementAndRounding) {
    const HeroData target("red4");
    EXPECT_EQ(HeroHelper::GetTotalExp(target, Heroes({"exp3_red"})), 150) << "the same element: rate 5000";
    EXPECT_EQ(HeroHelper::GetTotalExp(target, Heroes({"exp3_blue"})), 100);
    // Each consumed hero is rated by its own element before the sum: 150 + 100.
    EXPECT_EQ(HeroHelper::GetTotalExp(target, Heroes({"exp3_red", "exp3_blue"})), 250);
    // The change works without another Load, and SetUp restores 5000 before the next test. A rate
    // of -5000 halves the worth.
    data.HeroSection().AddExpRate = std::vector<int32_t>{0, -5000};
    EXPECT_EQ(HeroHelper::GetTotalExp(target, Heroes({"exp1_red"})), 2) << "2.5 rounds to the even 2";
    EXPECT_EQ(HeroHelper::GetTotalExp(target, Heroes({"exp2_red"})), 4) << "3.5 rounds to the even 4";
    EXPECT_EQ(HeroHelper::GetTotalExp(target, {}), 0);
}

TEST_F(HeroHelperTest, ConsumedTroopsGiveTheirWorth) {
    auto one = std::make_shared<TroopData>();
    one->BaseId = "t1";
    one->Level = 1;
    // Copying the first troop carries its base id over, so just the level needs changing.
    auto two = std::make_shared<TroopData>(one.get());
    two->Level = 2;
    // A null first argument is accepted. The 5 equals 2 + 3, the last numbers of rows 1 and 2 in
    // the level table, matching the troops' levels 1 and 2.
    EXPECT_EQ(TroopHelper::GetTotalExp(nullptr, {one, two}), 5);
}

TEST_F(HeroHelperTest, EveryTeamKindHoldsUnits) {
    struct Case {
        const char* json;
        bool inTeam;
    };
    // All eight kinds exist here but hold no team. The string must outlive the loop below, because
    // its Case stores just the c_str() pointer.
    const std::string special =
        R"({"special_teams": {"0": {}, "1": {}, "2": {}, "3": {}, "4": {}, "5": {}, "6": {}, "7": {}}})";
    // Hero and troop use the same id, so one flag serves all three checks. Special teams are
    // nested one level deeper than the others: kind, then team, then slots.
    for (const Case& c : {
             Case{R"({"teams": {"0": {"heroes": {"0": "9"}, "troops": {"0": "9"}}}})", true},
             Case{R"({"arena_teams": {"1": {"heroes": {"2": "9"}, "troops": {"2": "9"}}}})", true},
             Case{R"({"special_teams": {"7": {"1": {"heroes": {"0": "9"}, "troops": {"0": "9"}}}}})", true},
             Case{R"({"special_teams": {"6": {"1": {"heroes": {"0": "9"}, "troops": {"0": "9"}}}}})", true},
             Case{R"({"teams": {"0": {"heroes": {"0": "8"}, "troops": {"0": "8"}}}})", false},
             Case{special.c_str(), false},
             Case{R"({"special_teams": {"1": {}}})", false},  // kind "5" and others missing: no team
             Case{"{}", false},
         }) {
        auto user = UserData::GetUserDataFromJson(c.json);
        EXPECT_EQ(HeroHelper::IsHeroInTeam(*user, "9"), c.inTeam) << c.json;
        EXPECT_EQ(TroopHelper::IsTroopInTeam(*user, "9"), c.inTeam) << c.json;
        EXPECT_EQ(user->IsHeroInTeam("9"), c.inTeam) << c.json;
    }
    auto user = UserData::GetUserDataFromJson(R"({"special_teams": {"7": {"1": {"heroes": {"0": "9"}}}}})");
    EXPECT_TRUE(HeroHelper::IsHeroInSpecialTeams(*user, "9"));
    EXPECT_FALSE(TroopHelper::IsTroopInSpecialTeams(*user, "9")) << "troops are looked up among troops";
}

TEST_F(HeroHelperTest, LevelCaps) {
    HeroData hero("red4");
    const GdsHero& design = *GdsManager::IdHeroDictionary->Item("red4");
    EXPECT_FALSE(HeroHelper::IsHeroMaxLevel(hero, design));
    hero.Level = 10;
    EXPECT_TRUE(HeroHelper::IsHeroMaxLevel(hero, design)) << "level 10 is the cap of ascension 1";
    // A higher ascension lifts the cap above 10, so the same level is no longer the maximum.
    hero.AscensionLevel = 2;
    EXPECT_FALSE(HeroHelper::IsHeroMaxLevel(hero, design));
}

TEST_F(HeroHelperTest, GrowStarStepsCheckTheNextStepsCost) {
    // With 10 food the step is paid, with 9 it is not. At 42, the ceiling for star 4, even 1000
    // food does not help, nor does it for the 3-star experience hero.
    struct Case {
        const char* baseId;
        int32_t growStar, food;
        bool can;
    };
    // A 4-star hero of grow star 0 counts as 40 and next grows to 41, which costs 10 food.
    for (const Case& c : {Case{"red4", 0, 10, true}, Case{"red4", 0, 9, false}, Case{"red4", 40, 10, true},
                          Case{"red4", 42, 1000, false}, Case{"exp3_red", 0, 1000, false}}) {
        auto user = UserData::GetUserDataFromJson("{}");
        user->Food = c.food;
        // The dictionary is optional and must hold a value before the insert below dereferences
        // it.
        user->HeroDictionary.emplace();
        auto hero = std::make_shared<HeroData>(c.baseId);
        hero->Id = "1";
        // This replaces the grow star the constructor took from the design, so a stored 0 really
        // reaches the check.
        hero->GrowStar = c.growStar;
        user->HeroDictionary->insert_or_assign("1", hero);
        EXPECT_EQ(HeroHelper::HeroCanNewBreakThrough(*user, "1"), c.can) << c.baseId << " " << c.growStar;
        EXPECT_FALSE(HeroHelper::HeroCanNewBreakThrough(*user, "missing"));
    }
    // A 6-star hero makes the check throw instead of answering false, so callers must be ready for
    // the exception.
    auto user = UserData::GetUserDataFromJson(R"({"heroes": {"1": {"id": "1", "base_id": "red6"}}})");
    EXPECT_THROW(HeroHelper::HeroCanNewBreakThrough(*user, "1"), ArgumentOutOfRangeException);
}

TEST_F(HeroHelperTest, BreakThroughChecksTheHeroAndItsSpareCopies) {
    struct Case {
        const char* what;
        const char* json;
        bool can;
    };
    // Hero "1" is the one asked about. It has to be in the level range itself, and another hero of
    // its design has to be free to spend. Level 10 is accepted as the lower end and 9 is refused,
    // even with a copy at level 15. A hero read from JSON without "is_lock" counts as unlocked, as
    // the first case shows.
    for (const Case& c : {
             Case{"level in range and a spare copy",
                  R"({"heroes": {"1": {"id": "1", "base_id": "breaker", "level": 10},
                                 "2": {"id": "2", "base_id": "breaker", "level": 1}}})",
                  true},
             Case{"the hero is not its own material",
                  R"({"heroes": {"1": {"id": "1", "base_id": "breaker", "level": 10}}})", false},
             Case{"the level is read from the hero",
                  R"({"heroes": {"1": {"id": "1", "base_id": "breaker", "level": 9},
                                 "2": {"id": "2", "base_id": "breaker", "level": 15}}})",
                  false},
             Case{"a locked copy is no material",
                  R"({"heroes": {"1": {"id": "1", "base_id": "breaker", "level": 20},
                                 "2": {"id": "2", "base_id": "breaker", "is_lock": true}}})",
                  false},
             Case{"a copy in a team is no material",
                  R"({"heroes": {"1": {"id": "1", "base_id": "breaker", "level": 20},
                                 "2": {"id": "2", "base_id": "breaker"}},
                      "teams": {"0": {"heroes": {"0": "2"}}}})",
                  false},
             Case{"the design allows none", R"({"heroes": {"1": {"id": "1", "base_id": "closed", "level": 10}}})",
                  false},
             Case{"the hero is not held", R"({"heroes": {"2": {"id": "2", "base_id": "breaker"}}})", false},
             Case{"no heroes at all", "{}", false},
         }) {
        auto user = UserData::GetUserDataFromJson(c.json);
        EXPECT_EQ(HeroHelper::HeroCanBreakThrough(*user, "1"), c.can) << c.what;
    }
}
