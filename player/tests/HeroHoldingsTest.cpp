#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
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
        data.Add("Hero", PlayerDesignData::HeroRow("card", 3, "2"));
        data.Add("Troop", PlayerDesignData::TroopRow("red1", 1, 3));
        data.Add("Troop", PlayerDesignData::TroopRow("red3", 3, 3));
        data.Add("Troop", PlayerDesignData::TroopRow("blue2", 2, 4));
        data.Add("Troop", PlayerDesignData::TroopRow("hidden", 5, 3, 0));
        data.Add("Kingdom", PlayerDesignData::KingdomRow("k1", 0, 0));
        data.Load();
    }

    static std::shared_ptr<UserData> User(const std::string& json) { return UserData::GetUserDataFromJson(json); }

    PlayerDesignData data;
};

}  // namespace

TEST_F(HeroHoldingsTest, HeroCountLeavesOutSkillCardsAndCountsSwitchPairsOnce) {
    Json heroes = Json::object();
    for (int32_t i = 0; i < 10; ++i) {
        Json hero{{"id", std::to_string(i)}, {"base_id", i < 2 ? "card" : "plain"}};
        if (i >= 2 && i < 5) hero["switch_id"] = "x";
        heroes[std::to_string(i)] = hero;
    }
    EXPECT_EQ(User(Json{{"heroes", heroes}}.dump())->HeroCount(), 7) << "10 - 2 - 3 / 2";
    EXPECT_EQ(User("{}")->HeroCount(), 0);
}

TEST_F(HeroHoldingsTest, ConsumableHeroesAreFreeUnlockedAndNotTheKeptOne) {
    auto user = User(R"({"heroes": {
        "0": {"id": "0", "base_id": "plain"}, "1": {"id": "1", "base_id": "plain", "is_lock": true},
        "2": {"id": "2", "base_id": "plain"}, "3": {"id": "3", "base_id": "plain"},
        "4": {"id": "4", "base_id": "plain"}},
        "special_teams": {"4": {"1": {"heroes": {"0": "3"}}}}, "teams": {"0": {"heroes": {"0": "4"}}}})");
    const auto list = user->GetConsumableHeroDataListByBaseId("plain", "2");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().Id, "0");
}

TEST_F(HeroHoldingsTest, AddingHeroesMarksTheHandbook) {
    auto user = User(R"({"activate_heroes": {"plain": 0, "card": 2}})");
    auto hero = std::make_shared<HeroData>("plain");
    hero->Id = "5";
    user->AddHero(hero);
    EXPECT_EQ(user->ActivateHero->at("plain"), 1);
    auto card = std::make_shared<HeroData>("card");
    card->Id = "6";
    std::vector<std::shared_ptr<HeroData>> list{card};
    user->AddHeroes(&list);
    user->AddHeroes(nullptr);
    EXPECT_EQ(user->ActivateHero->at("card"), 2) << "an activated design stays activated";
    auto fresh = User("{}");
    fresh->AddHero(hero);
    EXPECT_EQ(fresh->ActivateHero->at("plain"), 1);
    EXPECT_EQ(fresh->GetHeroDataByGuid("5"), hero.get());
    EXPECT_EQ(fresh->GetHeroDataByGuid(""), nullptr);
    EXPECT_EQ(fresh->GetNewHeroNumber(), 1);
    EXPECT_TRUE(fresh->CheckNewHero("5"));
    EXPECT_THROW(fresh->CheckNewHero("9"), KeyNotFoundException);
}

TEST_F(HeroHoldingsTest, NewGuidsAndHighestHeroes) {
    auto user = User(R"({"heroes": {"0": {"id": "0", "base_id": "plain", "level": 4, "ascension_level": 1},
        "1": {"id": "1", "base_id": "plain", "level": 4, "ascension_level": 1},
        "3": {"id": "3", "base_id": "card", "level": 9, "ascension_level": 2}}})");
    EXPECT_EQ(UserData::HeroNewGuid(*user), "2");
    EXPECT_EQ(user->GetHighestHeroLevel(), 4) << "skill cards are left out";
    EXPECT_EQ(user->GetHighestHeroAscend(), 1);
    for (auto& hero : user->GetAllHeroes()) hero->RefreshPower();
    EXPECT_EQ(user->GetHighestHeroByPower(), "3");
    user->RemoveHero("3");
    EXPECT_EQ(user->GetHighestHeroByPower(), "0") << "the first of equal heroes";
    EXPECT_EQ(User("{}")->GetHighestHeroByPower(), "-1");
    EXPECT_EQ(user->GetFirstHeroIdByBaseId("plain"), "0");
    EXPECT_EQ(user->GetFirstHeroIdByBaseId("card"), "");
    HeroData a, b;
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
    EXPECT_EQ(ids, (std::vector<std::string>{"red3", "blue2", "red1", "red1"}));
    ids.clear();
    for (const auto& troop : user->GetElementTroopsExceptThisId("0")) ids.push_back(troop->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"2", "4"})) << "red, visible, not itself";
    EXPECT_TRUE(user->GetElementTroopsExceptThisId("9").empty());
    EXPECT_EQ(user->GetNewTroopNumber(), 1) << "the hidden troop is never new";
    EXPECT_EQ(user->GetNewTroopListToCommand(), (std::vector<std::string>{"0"}));
    TeamData team;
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
    data.Load();
    EXPECT_EQ(User(R"({"kingdom_id": "k2"})")->GetHandBookId(), "hb2") << "the first in table order listing the area";
    EXPECT_EQ(user->GetHandBookId(), "1");
}
