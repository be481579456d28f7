/*
 * Checks the building rules of UserData and BuildingData against a small design set held in
 * memory: time, gem prices, upgrade buffs, build limits and work completion. The fixture registers
 * the design rows and loads them, then each test builds a player from JSON text and asks it
 * questions, mostly with the clock passed in as an argument, so no test waits for real time.
 * Prices and durations come from the design rows, while state, start time and count come from the
 * player's building. Several tests change the player between checks, so their later expectations
 * depend on the steps before them.
 */
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/settings/BuffEffect.h"
#include "player/UserData.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/PlayerJson.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;
using S = GdsEnumBuildingState;
// The capacity expected for gems and jade, the two resources whose storage has no smaller limit.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Supplies the design rows and the JSON helpers for the tests below. GoogleTest creates a new
// fixture object for each test, so the rows are rebuilt every time and a change in one test
// doesn't reach the next.
class UserDataBuildingsTest : public ::testing::Test {
protected:
    // Adds all rows first and calls Load last. The numbers are round so that the expected prices
    // can be worked out by hand; changing a duration, a gem cost or a buff list here moves the
    // expectations in several tests.
    void SetUp() override {
        // The stronghold keeps the farm maximum at 0, 2, 3, 4 by level; the house maximum is the player's own.
        Json stronghold = PlayerDesignData::BuildingRow("0", 4);
        // The value list is indexed by building level, with index 0 for level 0, so a level 2
        // stronghold gives 3 farms. The house list is all zeros, which leaves MaxHouse free for a
        // test to set directly.
        stronghold["upgrade_buff"] =
            Json::parse(R"([[0, ["p-max_farm", [0, 2, 3, 4]]], [0, ["p-max_house", [0, 0, 0, 0]]]])");
        data.Add("Building", stronghold);
        Json tower = PlayerDesignData::BuildingRow("1", 3);
        // The interval sits at index 1 because the watch tower under test stands at level 1. With
        // a last collection at 1000 it is due at 4600.
        tower["extra_attr"][1] = Json{{"collect_duration", 3600}};
        data.Add("Building", tower);
        // A farm's upgrade from any level takes 600 s and skips for 10 gems; it raises the food cap.
        Json farm = PlayerDesignData::BuildingRow("3", 4);
        // Each level gets the same cost, so a skip price depends on the time left and not on the
        // farm's level.
        for (Json& level : farm["basic_attr"]) {
            level["upgrade_cost"] = Json::parse(R"([["t", [600]]])");
            level["upgrade_skip_cost"] = Json::parse(R"([["c", ["p-gem", 10]]])");
        }
        // Indexed by level again: completing the upgrade from level 1 to 2 takes the food cap from
        // 100 to 200.
        farm["upgrade_buff"] = Json::parse(R"([[0, ["p-max_food", [0, 100, 200]]]])");
        data.Add("Building", farm);
        // A house needs player level 5 and stronghold level 2 to be built.
        Json house = PlayerDesignData::BuildingRow("7", 3);
        // The conditions go on entry 0, the step from level 0, which is the one that builds the
        // house.
        house["basic_attr"][0]["upgrade_cost"] =
            Json::parse(R"([["b", ["p-level", 5, -1]], ["b", ["p-stronghold_lvl", 2, -1]]])");
        house["upgrade_buff"] = Json::parse(R"([[0, ["p-max_recruits", [0, 10, 20]]]])");
        data.Add("Building", house);
        // A forge piece takes 60 s and skips for 4 gems; its research takes 600 s and skips for 20.
        Json piece = testsupport::ItemRow("piece");
        // update() lays these four costs over the default item row and leaves its other keys as
        // they were. Time and gems are per piece, so an order of 3 takes 180 s and skips for 12
        // gems.
        piece.update(Json::parse(R"({"craft_cost": [["t", [60]]], "craft_skip_cost": [["c", ["p-gem", 4]]],
            "research_cost": [["t", [600]]], "research_skip_cost": [["c", ["p-gem", 20]]]})"));
        data.Add("Item", piece);
        // A trained hero takes 120 s and skips for 6 gems.
        data.Add("TrainHero", Json::parse(R"({"id": "plan", "name": "plan", "heroes": [], "icon_path": "",
            "display_name": "", "description": "", "train_cost": [["t", [120]]],
            "train_skip_cost": [["c", ["p-gem", 6]]], "research_cost": [["t", [300]]],
            "research_skip_cost": [["c", ["p-gem", 30]]]})"));
        data.Add("Wanted", Json::parse(R"({"id": "w1", "name": "w1", "bg": "", "desc": "", "display_name": "",
            "icon": "", "cooldown_duration": 3600, "finish_cost": [], "skip_cost": [["c", ["p-gem", 100]]]})"));
        // Differs from "w1" in its zero cooldown, the case where a price by share of time would
        // divide by zero.
        data.Add("Wanted", Json::parse(R"({"id": "w0", "name": "w0", "bg": "", "desc": "", "display_name": "",
            "icon": "", "cooldown_duration": 0, "finish_cost": [], "skip_cost": [["c", ["p-gem", 100]]]})"));
        // The packs are in level order: the first answers for toad level 1 and the second for
        // level 2.
        data.Add("ToadSetting", Json::parse(R"({"id": "1", "name": "toad", "toad_view_all_group": "",
            "toad_packs": [{"id": "t1", "sku": "toad_1", "toad_coin": 30}, {"id": "t2", "sku": "toad_2", "toad_coin": 70}]})"));
        // Indexed by player level: level 1 needs 100 experience, and level 3 lies past the table.
        data.PlayerSection().ExpPerLevel = {0, 100, 250};
        data.Load();
    }

    // Builds the JSON of one building in slot `id`. The defaults describe an idle building with no
    // work, so a test names only the values it depends on.
    static Json B(const std::string& id, BuildingEnum kind, int32_t level, S state = S::Idle, int64_t begin = 0,
                  int64_t end = 0, const std::string& select = "", int32_t count = 0) {
        return testsupport::BuildingJson(id, kind, level, state, begin, end, select, count);
    }

    // Goes through JSON text and the regular parser instead of filling fields by hand, so the
    // player is built the way a stored one is. `extra` adds top-level player fields beside the
    // buildings.
    static std::shared_ptr<UserData> City(std::initializer_list<Json> buildings, Json extra = Json::object()) {
        return UserData::GetUserDataFromJson(testsupport::CityJson(buildings, std::move(extra)).dump());
    }

    // Holds the design rows for as long as the test runs; record pointers such as the one
    // BuildingIsWorking hands out are used only within that time.
    PlayerDesignData data;
};

}  // namespace

// Kind and state are stored as numeric text and converted on each access. No design rows are
// needed here, so this is a plain TEST without the fixture.
TEST(BuildingDataTest, KindStateAndIndexer) {
    auto user = UserData::GetUserDataFromJson(
        R"({"buildings": {"4": {"id": "4", "base_id": "9", "state": "5", "level": 3, "select_count": 2}}})");
    BuildingData& building = *user->Buildings->at("4");
    EXPECT_EQ(building.BuildingEnum(), BuildingEnum::Forge);
    EXPECT_EQ(building.BuildingState(), S::Researching);
    // The setters write the number back as text: Ruin becomes "12" and Converting becomes "7".
    building.SetBuildingEnum(BuildingEnum::Ruin);
    building.SetBuildingState(S::Converting);
    EXPECT_EQ(std::make_pair(building.BaseId, building.State), std::make_pair(std::string("12"), std::string("7")));
    // Assigning the raw text bypasses the setters. A kind that can't be read as a number gives
    // None instead of throwing.
    building.BaseId = "farm";
    building.State = "";
    EXPECT_EQ(building.BuildingEnum(), BuildingEnum::None) << "text that is no number";
    EXPECT_EQ(building.BuildingState(), S::Idle);

    struct Case {
        const char* name;
        int64_t stored, read;
    };
    // 2^32 + 7 doesn't fit in 32 bits, and its low 32 bits are 7. A 32-bit field therefore reads
    // back 7, while a 64-bit field returns the whole value, which shows the width of each field
    // behind the indexer.
    const int64_t big = (int64_t{1} << 32) + 7;
    // The last two names aren't served by the indexer: writing them is ignored and reading them
    // gives 0, with no exception.
    for (const Case& c :
         {Case{"level", big, 7}, Case{"select_count", big, 7}, Case{"begin_time", big, big}, Case{"end_time", big, big},
          Case{"resource_collect_time", big, big}, Case{"accumulate_food", big, big}, Case{"accumulate_iron", big, big},
          Case{"update_time", big, big}, Case{"last_collect_watch_tower_time", big, 0}, Case{"pos", big, 0}}) {
        building.SetItem(c.name, c.stored);
        EXPECT_EQ(building.Item(c.name), c.read) << c.name;
    }
    EXPECT_EQ(building.LastCollectWatchTowerTime, 0) << "a name outside the list is not stored";
    building.BuildingWorkAlreadySkipped = true;
    EXPECT_EQ(user->ToString().find("skipped"), std::string::npos) << "the completion mark is not stored";
}

// The price is the gem cost times the share of time left, and a fraction is charged as a whole
// gem: with 1 s of 3600 left, 0.03 becomes 1, and 299 s of 600 at 10 gems, 4.98, becomes 5. Time
// past the end costs 0. A negative elapsed time isn't clamped, so -360 gives 3960 / 3600 * 100 =
// 110. A zero total gives 0.
TEST_F(UserDataBuildingsTest, TimeToGemConversion) {
    struct Case {
        int32_t total, gems, elapsed, price;
    };
    for (const Case& c : {Case{3600, 100, 0, 100}, Case{3600, 100, 1800, 50}, Case{3600, 100, 3599, 1},
                          Case{3600, 100, 3600, 0}, Case{3600, 100, 7200, 0}, Case{3600, 100, -360, 110},
                          Case{1800, 30, 900, 15}, Case{600, 10, 301, 5}, Case{0, 100, 10, 0}, Case{0, 100, -10, 0}})
        EXPECT_EQ(UserData::ExchangeTimeToGem(c.total, c.gems, c.elapsed), c.price)
            << c.total << " " << c.gems << " " << c.elapsed;
}

// The state and the building kind decide which design cost applies. Crafting multiplies both time
// and gems by the count: 3 pieces make 180 s and 12 gems, so 90 s in leaves 6; 2 heroes make 240 s
// and 12 gems, so 60 s in leaves 9.
TEST_F(UserDataBuildingsTest, SkipPricesFollowTheWorkRunning) {
    struct Case {
        const char* what;
        Json building;
        int64_t now;
        int32_t price;
    };
    const BuildingEnum forge = BuildingEnum::Forge;
    const BuildingEnum camp = BuildingEnum::TrainingCamp;
    for (const Case& c : {
             // Half of the 600 s is left, so half of the 10 gems is due. Research is priced the
             // same way for a single item: 450 of 600 s at 20 gems is 15, and 200 of 300 s at 30
             // gems is 20. States without a skippable job, and a begin time of 0, cost nothing.
             Case{"an upgrade half done", B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1600), 1300, 5},
             Case{"an upgrade past its end", B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1600), 1700, 0},
             Case{"3 pieces of 60 s, 90 s in", B("1", forge, 1, S::Crafting, 1000, 1180, "piece", 3), 1090, 6},
             Case{"a research 150 s in", B("1", forge, 1, S::Researching, 1000, 1600, "piece", 1), 1150, 15},
             Case{"2 heroes of 120 s, 60 s in", B("1", camp, 1, S::Crafting, 1000, 1240, "plan", 2), 1060, 9},
             Case{"a hero plan's research", B("1", camp, 1, S::Researching, 1000, 1300, "plan", 1), 1100, 20},
             Case{"a craft at another kind", B("1", BuildingEnum::Farm, 1, S::Crafting, 1000, 1180, "piece", 3), 1090,
                  0},
             Case{"producing", B("1", BuildingEnum::Farm, 1, S::Producing, 1000, 1600), 1300, 0},
             Case{"full", B("1", BuildingEnum::Farm, 1, S::Full, 1000, 1600), 1300, 0},
             Case{"waiting for an advertisement", B("1", BuildingEnum::Farm, 1, S::WaitingAds, 1000, 1600), 1300, 0},
             Case{"converting", B("1", BuildingEnum::Farm, 1, S::Converting, 1000, 1600), 1300, 0},
             Case{"no work begun", B("1", BuildingEnum::Farm, 1, S::Upgrading, 0, 1600), 1300, 0},
         }) {
        auto user = City({c.building});
        EXPECT_EQ(UserData::GetSkipBuildingWorkGemNumber(*user, "1", c.now), c.price) << c.what;
    }
    auto user = City({B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1600)});
    // Both pointers are filled in by BuildingIsWorking. The first points at the player's own
    // object, not at a copy, so it must not outlive the player.
    BuildingData* building = nullptr;
    const GdsBuilding* design = nullptr;
    EXPECT_TRUE(UserData::BuildingIsWorking(*user, "1", building, design));
    EXPECT_EQ(building, user->Buildings->at("1").get());
    ASSERT_NE(design, nullptr);
    // Both pointers still hold the values from the successful call, so this also proves that a
    // miss resets them to null.
    EXPECT_FALSE(UserData::BuildingIsWorking(*user, "2", building, design));
    EXPECT_EQ(building, nullptr);
    EXPECT_EQ(design, nullptr);
    EXPECT_EQ(UserData::GetSkipBuildingWorkGemNumber(*user, "2", 1300), 0) << "no such slot";
    // An upgrade cost is looked up strictly by level and throws beyond the record. Buff values
    // behave differently: past the end of their list, the last one holds.
    user->Buildings->at("1")->Level = 9;
    EXPECT_THROW(UserData::GetSkipBuildingWorkGemNumber(*user, "1", 1300), ArgumentOutOfRangeException)
        << "a level the record does not have";
}

// work_time is the moment the cooldown ends, so the time left is work_time minus update_time: 1900
// - 1000 = 900 s of 3600, a quarter of 100 gems. One second left still costs 1. At 9000 more time
// is left than the whole cooldown, and the price stops at 100, where the static overload would go
// above it.
TEST_F(UserDataBuildingsTest, WantedCoolDownPrice) {
    struct Case {
        const char* baseId;
        int64_t workTime;
        int32_t price;
    };
    // The player's clock stands at 1000; the order "w1" cools down for 3600 s and skips for 100 gems.
    for (const Case& c :
         {Case{"w1", 1900, 25}, Case{"w1", 1001, 1}, Case{"w1", 1000, 0}, Case{"w1", 9000, 100}, Case{"w0", 1900, 0}}) {
        // The order is stored under the key "2", which is the one looked up for WantedType::Titan.
        auto user = UserData::GetUserDataFromJson(
            Json{{"update_time", 1000}, {"wanteds", {{"2", {{"base_id", c.baseId}, {"work_time", c.workTime}}}}}}
                .dump());
        EXPECT_EQ(user->ExchangeTimeToGem(WantedType::Titan), c.price) << c.baseId << " " << c.workTime;
        EXPECT_THROW(user->ExchangeTimeToGem(WantedType::Pve), KeyNotFoundException) << "no order of the type";
    }
}

// Covers two questions: which buildings are upgrading, and whether a building's selected item is
// still to be researched.
TEST_F(UserDataBuildingsTest, UpgradeQueueAndResearchChoice) {
    const BuildingEnum camp = BuildingEnum::TrainingCamp;
    auto none = City({B("0", BuildingEnum::Stronghold, 1), B("1", camp, 2, S::Crafting)});
    // The result has two entries even when nothing is upgrading; the crafting camp doesn't count.
    EXPECT_EQ(none->VipGetUpgradingBuilding(), (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(none->GetUpgradingBuilding(), std::nullopt);
    auto one = City({B("0", BuildingEnum::Stronghold, 1), B("1", BuildingEnum::Farm, 1, S::Upgrading)});
    // The entries are the first and the last upgrading building, so a single one fills both.
    EXPECT_EQ(one->VipGetUpgradingBuilding(), (std::vector<std::optional<std::string>>{"1", "1"}));
    auto three = City({B("0", BuildingEnum::Stronghold, 1, S::Upgrading), B("1", BuildingEnum::Farm, 1),
                       B("2", BuildingEnum::Farm, 1, S::Upgrading), B("3", BuildingEnum::House, 1, S::Upgrading)});
    // Slots 0, 2 and 3 are upgrading. Slot 2 lies between the first and the last and is not
    // reported.
    EXPECT_EQ(three->VipGetUpgradingBuilding(), (std::vector<std::optional<std::string>>{"0", "3"}));
    EXPECT_EQ(three->GetUpgradingBuilding(), "0");

    // Only camps 2 and 3 are idle, both at level 2, although busy camps have higher levels.
    // "plan_known" is listed in can_train_heroes and "plan_new" is not, which separates training
    // from research.
    auto city =
        City({B("1", camp, 3, S::Researching, 1, 2, "plan_new", 1), B("2", camp, 2),
              B("3", camp, 2, S::Idle, 0, 0, "plan_known"), B("4", camp, 4, S::Upgrading),
              B("5", camp, 5, S::Crafting, 1, 2, "plan_known", 1), B("6", BuildingEnum::Forge, 1, S::Idle, 0, 0, "x"),
              B("7", BuildingEnum::Farm, 1, S::Idle, 0, 0, "plan_new")},
             Json{{"can_train_heroes", {{"plan_known", 1}}}});
    EXPECT_EQ(city->GetFreeResearchBuildingByMaxLevel(camp), "2") << "busy camps are left out; the first of equals";
    EXPECT_EQ(city->GetFreeResearchBuildingByMaxLevel(BuildingEnum::Barrack), std::nullopt);
    struct Case {
        const char* slot;
        bool research;
    };
    // The answer follows the selected item and not the state: slot 6 is idle yet counts as
    // research because "x" is not yet known, while slot 5 is crafting a known plan. A farm gives
    // false whatever it selects, and so does a slot that doesn't exist.
    for (const Case& c : {Case{"1", true}, Case{"2", false}, Case{"3", false}, Case{"5", false}, Case{"6", true},
                          Case{"7", false}, Case{"9", false}})
        EXPECT_EQ(city->BuildingIsResearch(c.slot), c.research) << c.slot;
}

// The farms have levels 2, 4 and 4, so the first farm and the highest farm differ and the highest
// level is shared by two.
TEST_F(UserDataBuildingsTest, LevelsAndCountsByKind) {
    auto city = City({B("0", BuildingEnum::Stronghold, 3), B("1", BuildingEnum::Farm, 2), B("2", BuildingEnum::Farm, 4),
                      B("3", BuildingEnum::Farm, 4), B("4", BuildingEnum::House, 0), B("5", BuildingEnum::Forge, 6),
                      B("6", BuildingEnum::TrainingCamp, 7), B("7", BuildingEnum::Barrack, 8),
                      B("8", BuildingEnum::IronStorage, 9), B("9", BuildingEnum::FoodStorage, 1)});
    EXPECT_EQ(city->GetHighestBuildingLevelByBuildingType(BuildingEnum::Farm), 4);
    EXPECT_EQ(city->GetHighestBuildingDataLevelByBuildingType(BuildingEnum::Farm), city->Buildings->at("2").get())
        << "the first of the highest";
    EXPECT_EQ(city->GetHighestBuildingDataLevelByBuildingType(BuildingEnum::House), nullptr) << "level 0 is no level";
    // For a kind the city lacks, the highest-level queries answer 0 or null, while
    // GetBuildingLevelByType throws. A caller of the latter must know that the building exists.
    EXPECT_EQ(city->GetHighestBuildingLevelByBuildingType(BuildingEnum::Mine), 0);
    EXPECT_EQ(city->GetHighestBuildingDataLevelByBuildingType(BuildingEnum::Mine), nullptr);
    EXPECT_EQ(city->GetBuildingLevelByType(BuildingEnum::Farm), 2) << "the first of the kind";
    EXPECT_THROW(city->GetBuildingLevelByType(BuildingEnum::Mine), InvalidOperationException);
    EXPECT_EQ(city->GetBuildingCountByBuildingType(BuildingEnum::Farm), 3);
    std::vector<std::string> farms;
    for (const auto& farm : city->GetBuildingsByBuildingEnum(BuildingEnum::Farm)) farms.push_back(farm->Id);
    EXPECT_EQ(farms, (std::vector<std::string>{"1", "2", "3"}));
    // Each kind has its own level, so a getter reading the wrong kind would show up. The house is
    // at level 0 and reports 0.
    EXPECT_EQ(
        std::vector<int32_t>({city->StrongHoldLevel(), city->IronStorageHighestLevel(), city->FoodStorageHighestLevel(),
                              city->HouseHighestLevel(), city->ForgeHighestLevel(), city->TrainingCampHighestLevel(),
                              city->BarrackHighestLevel()}),
        std::vector<int32_t>({3, 9, 1, 0, 6, 7, 8}));
    // The highest levels can also be read by name, and they are written into the stored JSON.
    EXPECT_EQ(city->Item("barrack_highest_lvl"), 8);
    EXPECT_NE(city->ToString().find("\"stronghold_lvl\":3"), std::string::npos);
}

TEST_F(UserDataBuildingsTest, MaximumCountsFollowTheStrongholdsBuffs) {
    auto city = City({B("0", BuildingEnum::Stronghold, 2), B("1", BuildingEnum::Farm, 0, S::Upgrading),
                      B("2", BuildingEnum::House, 2, S::Upgrading), B("3", BuildingEnum::Forge, 1)});
    // Counts the upgrading buildings and applies each building's buff for its current level. The
    // maxima checked below come from this call.
    city->InitBuildings();
    EXPECT_EQ(city->UpgradingBuildingCount, 2) << "whatever their kind";
    EXPECT_EQ(city->MaxFarm, 3) << "the stronghold's buff at level 2";
    EXPECT_EQ(city->MaxRecruits, 20) << "the house's buff at level 2";
    EXPECT_EQ(city->MaxFood, 0) << "a farm of level 0 applies nothing";
    EXPECT_EQ(city->GetBuildingMaxCountByBuildingType(BuildingEnum::Farm), 3);
    // These kinds are limited to one each. The stronghold's row has no buff for them, so the limit
    // doesn't come from there, unlike the mine's, whose lookup throws.
    for (BuildingEnum kind : {BuildingEnum::Stronghold, BuildingEnum::WatchTower, BuildingEnum::AdsTower,
                              BuildingEnum::Plain, BuildingEnum::Ruin})
        EXPECT_EQ(city->GetBuildingMaxCountByBuildingType(kind), 1) << static_cast<int32_t>(kind);
    EXPECT_THROW(city->GetBuildingMaxCountByBuildingType(BuildingEnum::Mine), KeyNotFoundException)
        << "the stronghold raises no mine maximum";
    EXPECT_EQ(city->GetUpgradeBuffEnumByBuilding(BuildingEnum::Barrack), BuffEffectEnum::MaxBarrack);
    EXPECT_EQ(city->GetUpgradeBuffEnumByBuilding(BuildingEnum::WatchTower), BuffEffectEnum::None);

    // Beyond the last value the last one holds.
    city->Buildings->at("0")->Level = 9;
    // MaxFarm goes from 3 to 4 and not to 7, so the share of level 2 is replaced by that of level
    // 9 instead of being added to it. The Level field was set by hand just before, and
    // InitBuildings reads it again further down.
    city->Buildings->at("0")->ApplyUpgradeBuffEffect(9, 2, city.get());
    EXPECT_EQ(city->MaxFarm, 4);
    city->ClearBuffs();
    EXPECT_EQ(std::make_pair(city->MaxFarm, city->MaxRecruits), std::make_pair(0, 0));
    // No design record has this id. Applying and clearing buffs must both skip such a building,
    // and the other buildings' buffs must still take effect: MaxFarm returns to 4.
    city->Buildings->at("3")->BaseId = "99";
    EXPECT_NO_THROW(city->InitBuildings()) << "a kind without a record applies nothing";
    EXPECT_EQ(city->MaxFarm, 4);
    EXPECT_NO_THROW(city->Buildings->at("3")->ClearUpgradeBuffEffect(city.get()));

    // Each of the first three rows breaks exactly one condition, so the expected status doesn't
    // depend on the order of the checks. With one house standing, a maximum of 1 is already used
    // up and a maximum of 2 leaves room.
    struct Case {
        int32_t level, stronghold, maxHouse;
        BuildingAvailableStatus status;
    };
    // The house needs player level 5 and stronghold level 2; one house stands, on any tile.
    for (const Case& c :
         {Case{4, 2, 2, BuildingAvailableStatus::PlayerLevelNotEnough},
          Case{5, 1, 2, BuildingAvailableStatus::StrongHoldLevelNotEnough},
          Case{5, 2, 1, BuildingAvailableStatus::BuildMaxCount}, Case{5, 2, 2, BuildingAvailableStatus::CanBuild}}) {
        city->Level = c.level;
        // The stronghold's level is changed without reapplying buffs, so MaxHouse keeps the value
        // given in the row.
        city->Buildings->at("0")->Level = c.stronghold;
        city->MaxHouse = c.maxHouse;
        EXPECT_EQ(UserData::GetBuildingAvailableStatus("7", *city), c.status) << c.level << " " << c.stronghold;
    }
    EXPECT_THROW(UserData::GetBuildingAvailableStatus("77", *city), KeyNotFoundException) << "no such record";
}

// Maps each resource kind to the limit of its storage. The maxima are all different, so a kind
// that reads the wrong field can't pass by chance.
TEST_F(UserDataBuildingsTest, StorageCapacities) {
    using R = PlayerResourceEnum;
    auto user = City({}, Json{{"level", 1}, {"toad_package_level", 1}});
    user->MaxFood = 11;
    user->MaxIron = 12;
    user->MaxRecruits = 13;
    user->MaxWorldEnergy = 14;
    user->MaxTitanEnergy = 15;
    user->MaxArenaEnergy = 16;
    user->MaxFarm = 17;
    user->MaxBarrack = 18;
    user->MaxChallengeBattleEnergy = 19;
    user->MaxTrainTowerTickets = 20;
    struct Case {
        R kind;
        int32_t capacity;
    };
    // A resource and its Max kind mostly share one limit. Exp takes its limit from the level
    // table, 100 at level 1, and ToadCoin from the current toad pack. Kinds without a storage, and
    // values outside the enum, give 0.
    for (const Case& c : {Case{R::Food, 11},
                          Case{R::MaxFood, 11},
                          Case{R::Iron, 12},
                          Case{R::MaxIron, 12},
                          Case{R::Gem, kMax},
                          Case{R::Jade, kMax},
                          Case{R::Recruits, 13},
                          Case{R::MaxRecruits, 13},
                          Case{R::WorldEnergy, 14},
                          Case{R::MaxWorldEnergy, 14},
                          Case{R::TitanEnergy, 15},
                          Case{R::ArenaEnergy, 16},
                          Case{R::MaxFarm, 17},
                          Case{R::MaxBarrack, 18},
                          Case{R::Exp, 100},
                          Case{R::ToadCoin, 30},
                          Case{R::ChallengeBattleEnergy, 19},
                          Case{R::MaxChallengeBattleEnergy, 19},
                          Case{R::TrainTowerTicket, 0},
                          Case{R::MaxTrainTowerTicket, 20},
                          Case{R::None, 0},
                          Case{R::ExtraMaxHeroNum, 0},
                          Case{R::WorldBossEnergy, 0},
                          Case{static_cast<R>(99), 0}})
        EXPECT_EQ(user->GetStorageCapacity(c.kind), c.capacity) << static_cast<int32_t>(c.kind);
    // Level 0 is treated like level 1 and needs the first pack's 30 coins. Level 3 is past the
    // last pack and needs 0.
    for (auto [level, coins] : {std::pair{0, 30}, std::pair{1, 30}, std::pair{2, 70}, std::pair{3, 0}}) {
        user->ToadPackLevel = level;
        EXPECT_EQ(user->GetNeedToadCoin(), coins) << "toad level " << level;
    }
    user->Level = 3;
    EXPECT_EQ(user->GetStorageCapacity(R::Exp), 0) << "past the level table";
}

// Uses two time rules that differ at the boundary: the tower is ready at exactly one interval, but
// a craft is ready only once more than one piece's time has passed.
TEST_F(UserDataBuildingsTest, WatchTowerIntervalAndOutputReadyToCollect) {
    auto city = City({B("1", BuildingEnum::WatchTower, 1)});
    BuildingData& tower = *city->Buildings->at("1");
    tower.LastCollectWatchTowerTime = 1000;
    using Answer = std::pair<bool, int64_t>;
    // The pair is readiness and the seconds still to wait, 1000 + 3600 - now. The second value
    // isn't clamped, so 400 s late gives -400.
    EXPECT_EQ(tower.CheckWatchTowerTime(4600), Answer(true, 0)) << "exactly one interval later";
    EXPECT_EQ(tower.CheckWatchTowerTime(4599), Answer(false, 1));
    EXPECT_EQ(tower.CheckWatchTowerTime(5000), Answer(true, -400));
    // The farm's record has no collect_duration, and the lookup throws instead of assuming an
    // interval.
    tower.SetBuildingEnum(BuildingEnum::Farm);
    EXPECT_THROW(tower.CheckWatchTowerTime(5000), KeyNotFoundException) << "a record without the interval";

    struct Case {
        const char* what;
        Json building;
        int64_t time;
        bool ready;
    };
    const BuildingEnum forge = BuildingEnum::Forge;
    const BuildingEnum camp = BuildingEnum::TrainingCamp;
    // Readiness is measured from the begin time with the design's duration for a single piece, not
    // from the end of the whole order. A piece of 60 s begun at 1000 is not ready at 1060 but is
    // at 1061. The research rows end at 5000 and are still ready at 1601, 1000 + 600 + 1. With a
    // count of 0, passing the end gives nothing to collect.
    for (const Case& c : {
             Case{"one piece's time", B("1", forge, 1, S::Crafting, 1000, 1180, "piece", 3), 1060, false},
             Case{"a second more", B("1", forge, 1, S::Crafting, 1000, 1180, "piece", 3), 1061, true},
             Case{"the end reached", B("1", forge, 1, S::Crafting, 1000, 1180, "piece", 3), 1180, true},
             Case{"nothing ordered at the end", B("1", forge, 1, S::Crafting, 1000, 1000, "piece", 0), 1030, false},
             Case{"a research's time", B("1", forge, 1, S::Researching, 1000, 5000, "piece", 1), 1600, false},
             Case{"a research's time passed", B("1", forge, 1, S::Researching, 1000, 5000, "piece", 1), 1601, true},
             Case{"one hero's time", B("1", camp, 1, S::Crafting, 1000, 1240, "plan", 2), 1120, false},
             Case{"one hero's time passed", B("1", camp, 1, S::Crafting, 1000, 1240, "plan", 2), 1121, true},
             Case{"a hero plan's research passed", B("1", camp, 1, S::Researching, 1000, 5000, "plan", 1), 1301, true},
             Case{"no work begun", B("1", forge, 1, S::Crafting, 0, 1180, "piece", 3), 9999, false},
             Case{"idle", B("1", forge, 1, S::Idle, 1000, 1180, "piece", 3), 9999, false},
             Case{"upgrading", B("1", forge, 1, S::Upgrading, 1000, 1180, "piece", 3), 9999, false},
             Case{"another kind before its end", B("1", BuildingEnum::Farm, 1, S::Crafting, 1000, 99999, "", 1), 90000,
                  false},
         }) {
        auto user = City({c.building});
        EXPECT_EQ(UserData::HaveSomethingToCollect(*user->Buildings->at("1"), c.time), c.ready) << c.what;
    }
}

// BuildingWorkComplete acts by state: an upgrade raises the level, a craft has its end moved, and
// producing is left alone.
TEST_F(UserDataBuildingsTest, CompletionByState) {
    auto city =
        City({B("0", BuildingEnum::Stronghold, 1), B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1600, "3", 1),
              B("2", BuildingEnum::House, 1, S::Upgrading, 1000, 1600, "", 1),
              B("3", BuildingEnum::Forge, 1, S::Crafting, 1000, 1180, "piece", 3),
              B("4", BuildingEnum::Forge, 1, S::Producing, 1000, 1180, "piece", 3)});
    city->InitBuildings();
    // ASSERT ends the test here if the start is wrong, because the later counts and caps are
    // changes from these values.
    ASSERT_EQ(city->UpgradingBuildingCount, 2);
    ASSERT_EQ(city->MaxFood, 100);
    // Both buildings get the same collection time and stock, so any difference after completion
    // comes from their kind.
    for (const char* slot : {"1", "2"}) {
        BuildingData& building = *city->Buildings->at(slot);
        building.ResourceCollectTime = 500;
        building.AccumulateFood = 40;
        building.AccumulateIron = 30;
    }
    // The completion time, 7 s after the planned end, becomes the farm's new collection start.
    // Work times, selection and stock are cleared along with the level change.
    city->BuildingWorkComplete(1607, "1");
    const BuildingData& farm = *city->Buildings->at("1");
    EXPECT_EQ(std::make_tuple(farm.Level, farm.BuildingState(), farm.BeginTime, farm.EndTime, farm.SelectCount,
                              farm.SelectId),
              std::make_tuple(2, S::Idle, int64_t{0}, int64_t{0}, 0, std::string()));
    EXPECT_EQ(std::make_tuple(farm.ResourceCollectTime, farm.AccumulateFood, farm.AccumulateIron),
              std::make_tuple(int64_t{1607}, int64_t{0}, int64_t{0}))
        << "a new period from the completion";
    EXPECT_EQ(city->MaxFood, 200) << "the buff moves from level 1 to 2";
    EXPECT_EQ(city->UpgradingBuildingCount, 1);
    city->BuildingWorkComplete(1607, "2");
    const BuildingData& house = *city->Buildings->at("2");
    EXPECT_EQ(house.Level, 2);
    EXPECT_EQ(std::make_tuple(house.ResourceCollectTime, house.AccumulateFood, house.AccumulateIron),
              std::make_tuple(int64_t{500}, int64_t{40}, int64_t{30}))
        << "a house keeps its times and stock";
    EXPECT_EQ(city->MaxRecruits, 20);

    // Called 80 s before the planned end. The end moves forward from 1180 to 1100, while state,
    // begin time and count stay, so the 3 pieces still wait to be collected.
    city->BuildingWorkComplete(1100, "3");
    const BuildingData& forge = *city->Buildings->at("3");
    EXPECT_EQ(std::make_tuple(forge.BuildingState(), forge.BeginTime, forge.EndTime, forge.SelectCount),
              std::make_tuple(S::Crafting, int64_t{1000}, int64_t{1100}, 3))
        << "every queued piece becomes collectable";
    city->BuildingWorkComplete(1100, "4");
    EXPECT_EQ(city->Buildings->at("4")->EndTime, 1180) << "another state completes nothing";
    // Unlike the skip price, which is 0 for a missing slot, completing one throws.
    EXPECT_THROW(city->BuildingWorkComplete(1100, "9"), KeyNotFoundException);
}
