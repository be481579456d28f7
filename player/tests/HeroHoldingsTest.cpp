/*
 * Checks what a player's data answers about the heroes, troops and buildings it holds: counts,
 * free material, new units, highest values, the handbook and the heroes a training camp will
 * yield. SetUp loads the design rows, and User() turns JSON text into a player whose ids refer to
 * them. Queries and changes then run on that player in order, so later expectations in a test can
 * depend on earlier additions or removals. The training camp test repeats the draws with its own
 * generator and compares the designs.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "battle/model/BattleRandom.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

class HeroHoldingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("plain", 3, "0"));
        // Hero type "2" makes this a skill card, which the hero count and the highest level and
        // ascension leave out.
        data.Add("Hero", PlayerDesignData::HeroRow("card", 3, "2"));
        data.Add("Troop", PlayerDesignData::TroopRow("red1", 1, 3));
        data.Add("Troop", PlayerDesignData::TroopRow("red3", 3, 3));
        data.Add("Troop", PlayerDesignData::TroopRow("blue2", 2, 4));
        // The trailing 0 keeps the troop out of the visible lists, yet its five stars still count
        // in the highest power.
        data.Add("Troop", PlayerDesignData::TroopRow("hidden", 5, 3, 0));
        data.Add("Kingdom", PlayerDesignData::KingdomRow("k1", 0, 0));
        // One trained hero takes 600 s; draws 1-5000 yield "plain", 5001-9000 "card", and the rest nothing.
        data.Add("TrainHero", TrainRow("camp_plan", R"([["t", [600]]])"));
        // Without a cost entry the plan has no training time, which is treated as a duration of 0.
        data.Add("TrainHero", TrainRow("instant_plan", "[]"));
        data.Load();
    }

    // Both plans share one pool, whose entries are lowest draw, highest draw and yield, with both
    // ends included. The cost is passed as JSON text so that a plan can have none.
    static Json TrainRow(const std::string& id, const char* trainCost) {
        return Json{{"id", id},
                    {"name", id},
                    {"heroes", Json::parse(R"([[1, 5000, ["h", ["plain"]]], [5001, 9000, ["h", ["card"]]]])")},
                    {"icon_path", ""},
                    {"display_name", ""},
                    {"description", ""},
                    {"train_cost", Json::parse(trainCost)}};
    }

    static std::shared_ptr<UserData> User(const std::string& json) { return UserData::GetUserDataFromJson(json); }

    PlayerDesignData data;
};

}  // namespace

TEST_F(HeroHoldingsTest, HeroCountLeavesOutSkillCardsAndCountsSwitchPairsOnce) {
    Json heroes = Json::object();
    for (int32_t i = 0; i < 10; ++i) {
        Json hero{{"id", std::to_string(i)}, {"base_id", i < 2 ? "card" : "plain"}};
        // Heroes 2 to 4 carry a switch id. Three is odd on purpose of the integer division: 3 / 2
        // takes 1 off the 8 ordinary heroes, leaving 7.
        if (i >= 2 && i < 5) hero["switch_id"] = "x";
        heroes[std::to_string(i)] = hero;
    }
    EXPECT_EQ(User(Json{{"heroes", heroes}}.dump())->HeroCount(), 7) << "10 - 2 - 3 / 2";
    EXPECT_EQ(User("{}")->HeroCount(), 0);
}

TEST_F(HeroHoldingsTest, ConsumableHeroesAreFreeUnlockedAndNotTheKeptOne) {
    // Each hero but "0" is ruled out for a different reason: "1" is locked, "2" is the one to
    // keep, "3" stands in a special team and "4" in an ordinary team.
    auto user = User(R"({"heroes": {
        "0": {"id": "0", "base_id": "plain"}, "1": {"id": "1", "base_id": "plain", "is_lock": true},
        "2": {"id": "2", "base_id": "plain"}, "3": {"id": "3", "base_id": "plain"},
        "4": {"id": "4", "base_id": "plain"}},
        "special_teams": {"4": {"1": {"heroes": {"0": "3"}}}}, "teams": {"0": {"heroes": {"0": "4"}}}})");
    const auto list = user->GetConsumableHeroDataListByBaseId("plain", "2");
    ASSERT_TRUE(list);
    // ASSERT stops the test here on a wrong size, so front() is not called on an empty list.
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().Id, "0");
}

TEST_F(HeroHoldingsTest, AddingHeroesMarksTheHandbook) {
    // The two marks start differently: 0 is raised to 1 when the hero arrives, while 2 must not
    // fall back to 1.
    auto user = User(R"({"activate_heroes": {"plain": 0, "card": 2}})");
    auto hero = std::make_shared<HeroData>("plain");
    hero->Id = "5";
    user->AddHero(hero);
    EXPECT_EQ(user->ActivateHero->at("plain"), 1);
    auto card = std::make_shared<HeroData>("card");
    card->Id = "6";
    std::vector<std::shared_ptr<HeroData>> list{card};
    user->AddHeroes(&list);
    // A null list is accepted and changes nothing the test looks at.
    user->AddHeroes(nullptr);
    EXPECT_EQ(user->ActivateHero->at("card"), 2) << "an activated design stays activated";
    auto fresh = User("{}");
    // This player starts without a handbook dictionary, so adding a hero has to create it. The
    // shared object itself is stored, not a copy, as the pointer comparison below shows.
    fresh->AddHero(hero);
    EXPECT_EQ(fresh->ActivateHero->at("plain"), 1);
    EXPECT_EQ(fresh->GetHeroDataByGuid("5"), hero.get());
    EXPECT_EQ(fresh->GetHeroDataByGuid(""), nullptr);
    EXPECT_EQ(fresh->GetNewHeroNumber(), 1);
    EXPECT_TRUE(fresh->CheckNewHero("5"));
    // An unknown id throws here, whereas GetHeroDataByGuid answers an empty id with null.
    EXPECT_THROW(fresh->CheckNewHero("9"), KeyNotFoundException);
}

TEST_F(HeroHoldingsTest, NewGuidsAndHighestHeroes) {
    auto user = User(R"({"heroes": {"0": {"id": "0", "base_id": "plain", "level": 4, "ascension_level": 1},
        "1": {"id": "1", "base_id": "plain", "level": 4, "ascension_level": 1},
        "3": {"id": "3", "base_id": "card", "level": 9, "ascension_level": 2}}})");
    // Hero ids fill the first gap: 0, 1 and 3 are taken, so the next is 2 and not 4.
    EXPECT_EQ(UserData::HeroNewGuid(*user), "2");
    EXPECT_EQ(user->GetHighestHeroLevel(), 4) << "skill cards are left out";
    EXPECT_EQ(user->GetHighestHeroAscend(), 1);
    // Power is recomputed from the loaded levels before heroes are ranked by it. Unlike the level
    // and ascension queries, this ranking includes skill cards, so "3" wins.
    for (auto& hero : user->GetAllHeroes()) hero->RefreshPower();
    EXPECT_EQ(user->GetHighestHeroByPower(), "3");
    user->RemoveHero("3");
    EXPECT_EQ(user->GetHighestHeroByPower(), "0") << "the first of equal heroes";
    // The "nothing found" results differ: "-1" for the strongest hero, but an empty string for the
    // first hero of a design.
    EXPECT_EQ(User("{}")->GetHighestHeroByPower(), "-1");
    EXPECT_EQ(user->GetFirstHeroIdByBaseId("plain"), "0");
    EXPECT_EQ(user->GetFirstHeroIdByBaseId("card"), "");
    HeroData a, b;
    // Ascension decides before level: a hero of ascension 1 and level 9 is spent before one of
    // ascension 2 and level 1.
    a.AscensionLevel = 1;
    a.Level = 9;
    b.AscensionLevel = 2;
    b.Level = 1;
    EXPECT_TRUE(UserData::BreakCostHeroSort(a, b));
    EXPECT_FALSE(UserData::BreakCostHeroSort(b, a));
}

TEST_F(HeroHoldingsTest, TroopListsOfTheBag) {
    auto user = User(R"({"troops": {"0": {"id": "0", "base_id": "red1", "flag": -1},
        "1": {"id": "1", "base_id": "blue2"}, "2": {"id": "2", "base_id": "red3"},
        "3": {"id": "3", "base_id": "hidden", "flag": -1}, "4": {"id": "4", "base_id": "red1"}}})");
    for (auto& troop : user->GetAllTroops()) troop->RefreshPower();
    std::vector<std::string> ids;
    for (const auto& troop : user->GetVisibleTroops()) ids.push_back(troop->BaseId);
    // Visible troops come strongest first, here by 3, 2 and 1 stars, and the hidden one is absent.
    EXPECT_EQ(ids, (std::vector<std::string>{"red3", "blue2", "red1", "red1"}));
    ids.clear();
    for (const auto& troop : user->GetElementTroopsExceptThisId("0")) ids.push_back(troop->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"2", "4"})) << "red, visible, not itself";
    EXPECT_TRUE(user->GetElementTroopsExceptThisId("9").empty());
    EXPECT_EQ(user->GetNewTroopNumber(), 1) << "the hidden troop is never new";
    EXPECT_EQ(user->GetNewTroopListToCommand(), (std::vector<std::string>{"0"}));
    TeamData team;
    // The troop in this team is the 3-star red one, worth 300, so it must not be the answer while
    // it stands there.
    team.Troops.insert_or_assign("0", "2");
    // Power at level 0: the star's base.
    EXPECT_EQ(user->GetCurrentElementMaxPower(ElementEnum::Red, team), 500) << "the hidden 5-star red troop is free";
    EXPECT_EQ(user->GetFirstTroopIdByBaseId("red1"), "0");
    user->RemoveTroop("3");
    EXPECT_EQ(user->GetCurrentElementMaxPower(ElementEnum::Red, team), 100) << "troop \"2\" stands in the team";
    EXPECT_EQ(user->GetCurrentElementMaxPower(ElementEnum::Green, team), 0);
}

TEST_F(HeroHoldingsTest, HandBookOfTheKingdomsArea) {
    auto user = User(R"({"kingdom_id": "k1"})");
    EXPECT_EQ(user->GetHandBookId(), "1") << "no handbook lists the area";

    // The new kingdom lies in area "eu", which both "hb2" and "hb3" list, so the order of the
    // table decides.
    Json kingdom = PlayerDesignData::KingdomRow("k2", 0, 0);
    kingdom["op_area"] = "eu";
    data.Add("Kingdom", kingdom);
    for (const auto& [id, areas] : std::vector<std::pair<std::string, Json>>{
             {"hb1", Json::array({"na"})}, {"hb2", Json::array({"asia", "eu"})}, {"hb3", Json::array({"eu"})}})
        data.Add("HandBook", Json{{"id", id},
                                  {"name", id},
                                  {"unlock_cost", nullptr},
                                  {"handbook_mission", Json::array()},
                                  {"heroes_activate_reward", Json::array()},
                                  {"op_area", areas}});
    // The kingdom and handbooks were added after SetUp had loaded the tables, so they need a
    // second Load.
    data.Load();
    EXPECT_EQ(User(R"({"kingdom_id": "k2"})")->GetHandBookId(), "hb2") << "the first in table order listing the area";
    EXPECT_EQ(user->GetHandBookId(), "1");
}

TEST_F(HeroHoldingsTest, TrainingCampPredictionDrawsFromTheBattleGeneratorSeededByTheTime) {
    // What a training camp of three ordered pieces (began at time - elapsed) yields at time.
    auto predict = [](int64_t time, int64_t elapsed, int32_t pieces, const char* plan = "camp_plan",
                      const char* kind = "8") {
        auto user = User(R"({"heroes": {"0": {"id": "0", "base_id": "plain"}, "4": {"id": "4", "base_id": "plain"}},
                             "buildings": {"3": {"id": "3", "base_id": "8", "state": "4"}}})");
        BuildingData& camp = *user->Buildings->at("3");
        camp.BaseId = kind;
        camp.SelectId = plan;
        camp.SelectCount = pieces;
        // The begin time may turn negative, as with 1000 - 2399; what counts is the difference to
        // the given time.
        camp.BeginTime = time - elapsed;
        return UserData::GenerateCollectHeroData(user.get(), "3", time);
    };
    // The expected designs, drawn the same way: 1 to 10000 from a generator seeded with the time's low 32 bits.
    auto expected = [](int32_t seed, int64_t count) {
        BattleRandom random(seed);
        std::vector<std::string> designs;
        for (int64_t i = 0; i < count; ++i) {
            // The upper bound is exclusive. One number is drawn per finished piece even when it
            // yields nothing, because skipping a draw would shift all later ones.
            const int32_t r = random.Next(1, 10001);
            if (r <= 5000)
                designs.push_back("plain");
            else if (r <= 9000)
                designs.push_back("card");
        }
        return designs;
    };
    auto designs = [](const std::optional<Dict<std::shared_ptr<HeroData>>>& heroes) {
        std::vector<std::string> list;
        // The argument must hold a value, since it is dereferenced unchecked. Each dictionary key
        // must also equal its hero's id.
        for (const auto& [id, hero] : *heroes) {
            EXPECT_EQ(id, hero->Id);
            list.push_back(hero->BaseId);
        }
        return list;
    };

    // 2399 s hold three whole pieces of 600 s, and the remaining 599 s count for nothing.
    const auto three = predict(1000, 3 * 600 + 599, 5);
    ASSERT_TRUE(three);
    EXPECT_EQ(designs(three), expected(1000, 3)) << "3 whole pieces of 5 ordered";
    // 4 is the highest held id. The predicted ids do not fill the gap at 1 to 3, and they are
    // compared as numbers because "10" sorts before "9" as text.
    int32_t previous = 4;
    for (const auto& [id, hero] : *three) {
        EXPECT_GT(std::stoi(id), previous) << "numeric ids above the held ones, ascending";
        previous = std::stoi(id);
    }
    EXPECT_EQ(designs(predict(1000, 100 * 600, 2)), expected(1000, 2)) << "never more than the pieces ordered";
    const int64_t wrapped = 1000 + (int64_t{1} << 32);
    EXPECT_EQ(designs(predict(wrapped, 3 * 600, 3)), expected(1000, 3)) << "the seed is the time cut to 32 bits";
    // A camp that has produced nothing gives an empty dictionary, while a wrong building, a
    // missing building or a null player gives no value at all.
    EXPECT_TRUE(predict(1000, 599, 3)->empty()) << "no piece finished yet";
    EXPECT_TRUE(predict(1000, 6000, 3, "instant_plan")->empty()) << "a duration of 0 yields none";
    EXPECT_FALSE(predict(1000, 6000, 3, "camp_plan", "9")) << "not a training camp";
    auto user = User("{}");
    EXPECT_FALSE(UserData::GenerateCollectHeroData(user.get(), "3", 1000)) << "no such building";
    EXPECT_FALSE(UserData::GenerateCollectHeroData(nullptr, "3", 1000));
}
