/*
 * Checks how building work that has reached its end is found and completed, and which tiles and
 * building counts follow from the stronghold's level. The completion tests go in two steps:
 * ProcessBuildingWorkingCompleteCommands makes a command for each due slot, and executing those
 * commands raises levels, banks tower production and reports BuildingWorkCompleteInfo. Due looks
 * at the first step alone and RunDue performs both. The design rows, the registered commands and
 * the success event are global state that SetUp builds and TearDown takes down again.
 */
#include "features/buildings/commands/BuildingWorkCompleteCommand.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "features/buildings/commands/BuildingCommands.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/PlayerJson.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using S = GdsEnumBuildingState;
using testsupport::PlayerDesignData;

class BuildingWorkCompleteCommandTest : public ::testing::Test {
protected:
    // The design rows and the area setting are put together before Load, and the commands are
    // registered before a test asks for due work, because the producer finds the completion's
    // builder through the catalogue.
    void SetUp() override {
        // Stronghold levels 0 to 2 open the areas 0, 1 and 2; area 1 holds the tiles 0 to 3.
        Json stronghold = PlayerDesignData::BuildingRow("0", 3);
        stronghold["extra_attr"][1] = Json{{"areas_unlocked", Json::parse("[[0], [1], [2, 5]]")}};
        stronghold["upgrade_buff"] = Json::parse(R"([[0, ["p-max_farm", [1, 2, 3]]]])");
        data.Add("Building", stronghold);
        // The watch tower makes 36 food an hour at level 1 and keeps at most 100.
        Json tower = PlayerDesignData::BuildingRow("1", 3);
        // The lists are indexed by level: entry 1 gives 36 an hour and a capacity of 100, entry 2
        // gives 72 and 200. Completing at the wrong level would therefore show in the numbers.
        tower["extra_attr"][1] = Json{{"collect_duration", 3600},
                                      {"food_production", {0, 36, 72}},
                                      {"food_capacity", {0, 100, 200}},
                                      {"iron_production", {0, 0, 0}},
                                      {"iron_capacity", {0, 50, 50}}};
        data.Add("Building", tower);
        data.Add("Building", PlayerDesignData::BuildingRow("3", 4));
        data.Add("Building", PlayerDesignData::BuildingRow("7", 4));
        Json plain = PlayerDesignData::BuildingRow("11", 1);
        // The conversion links are read backwards later: a building's base is the one that can be
        // converted to it, so a farm needs a plain and a house needs a ruin.
        plain["basic_attr"][0]["convert_to"] = Json::array({"3"});
        data.Add("Building", plain);
        Json ruin = PlayerDesignData::BuildingRow("12", 1);
        ruin["basic_attr"][0]["convert_to"] = Json::array({"7"});
        data.Add("Building", ruin);
        data.Setting.Building = std::make_shared<::Building>();
        // Indexed by area. Area 5, which the stronghold's last row also names, has no entry here,
        // and the unlocked tiles then are those of area 2.
        data.Setting.Building->AreaToTiles = {{0, 1}, {0, 1, 2, 3}, {0, 1, 2, 3, 4, 5}};
        data.Load();
        RegisterBuildingCommands();
        InstallBuildingHooks();
        // Keeps only completions reported by the local check, in the order of execution. The
        // handler holds this fixture, so it must not outlive the test; the reset in TearDown
        // removes it.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand&, Kind kind, const CommandChangeInfo& info) {
            if (kind != Kind::LocalCheckSuccess) return;
            if (auto done = info.As<BuildingWorkCompleteInfo>()) completed.push_back(*done);
        });
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // Work in any state but idle gets a count of 1, so a test need only name the state and its
    // times.
    static Json B(const std::string& id, BuildingEnum kind, int32_t level, S state = S::Idle, int64_t begin = 0,
                  int64_t end = 0) {
        return testsupport::BuildingJson(id, kind, level, state, begin, end, "", state == S::Idle ? 0 : 1);
    }

    // Builds the player from JSON text, so the buildings pass through the same parser as other
    // player data. The clock is the player's last update time, and InitBuildings must run before
    // the city is used.
    static std::shared_ptr<UserData> City(std::initializer_list<Json> buildings, int64_t clock = 1000) {
        auto user =
            UserData::GetUserDataFromJson(testsupport::CityJson(buildings, Json{{"update_time", clock}}).dump());
        user->InitBuildings();
        return user;
    }

    // The slots the producer makes completions for at time.
    static std::vector<std::string> Due(UserData& user, int64_t time) {
        std::vector<std::shared_ptr<AbstractCommand>> commands;
        user.ProcessBuildingWorkingCompleteCommands(time, commands);
        std::vector<std::string> slots;
        for (const auto& command : commands) {
            EXPECT_EQ(command->Time, time);
            EXPECT_TRUE(command->Auto());
            slots.push_back(std::dynamic_pointer_cast<BuildingWorkCompleteCommand>(command)->BuildingId);
        }
        return slots;
    }

    // The due commands are gathered before the clock moves and run after it, so they execute at
    // exactly the time they were made for.
    static void RunDue(UserData& user, int64_t time) {
        std::vector<std::shared_ptr<AbstractCommand>> commands;
        user.ProcessBuildingWorkingCompleteCommands(time, commands);
        // As the update runs them: at the player's clock set to their time.
        user.NormalUpdate(time);
        for (const auto& command : commands) command->Execute();
    }

    PlayerDesignData data;
    std::vector<BuildingWorkCompleteInfo> completed;
};

}  // namespace

// Clearing the catalogue after SetUp takes away the builder. The farm and the forge are both due
// at 1600, so each is logged, and the missing builder does not stop the walk at the first slot.
TEST_F(BuildingWorkCompleteCommandTest, DueWorkWithoutItsBuilderIsLoggedAndSkipped) {
    auto user = City({B("0", BuildingEnum::Stronghold, 1), B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1600),
                      B("2", BuildingEnum::Forge, 1, S::Crafting, 1000, 1200)});
    CommandCatalogue::Clear();
    testsupport::LogCapture log;
    EXPECT_TRUE(Due(*user, 1600).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "one error per skipped slot";
    EXPECT_TRUE(log.Contains("\"building_work_complete\""));
}

// The order is that of the slots, not of the ends: the forge is done at 1200 but comes after the
// farm, done at 1600. An end equal to the asked time is due, and at 1199 the forge is still one
// second short.
TEST_F(BuildingWorkCompleteCommandTest, DueWorkIsCompletedOnceInSlotOrder) {
    auto user =
        City({B("0", BuildingEnum::Stronghold, 1), B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1600),
              B("2", BuildingEnum::Forge, 1, S::Crafting, 1000, 1200),
              B("3", BuildingEnum::House, 1, S::Upgrading, 1000, 2000),
              B("4", BuildingEnum::Farm, 1, S::Idle, 500, 1000), B("5", BuildingEnum::Farm, 1, S::Producing, 0, 1000)});
    // The farm in slot 1 and the house in slot 3; a crafting forge is not an upgrade and does not
    // count.
    ASSERT_EQ(user->UpgradingBuildingCount, 2);
    EXPECT_TRUE(Due(*user, 1199).empty());
    EXPECT_EQ(Due(*user, 1600), (std::vector<std::string>{"1", "2"})) << "idle and never-begun work is left out";
    EXPECT_EQ(Due(*user, 2000), (std::vector<std::string>{"1", "2", "3"}));

    RunDue(*user, 1600);
    // The flag tells an upgrade from other work: true for the farm, false for the forge.
    EXPECT_EQ(completed, (std::vector<BuildingWorkCompleteInfo>{{"1", true}, {"2", false}}));
    EXPECT_EQ(user->Buildings->at("1")->Level, 2);
    EXPECT_EQ(user->UpgradingBuildingCount, 1);
    // Completing craft work does not free the forge, since its unit still has to be collected. The
    // end moves from 1200 to the completion's time, and the mark checked next keeps it from being
    // due again.
    EXPECT_EQ(user->Buildings->at("2")->EndTime, 1600);
    EXPECT_TRUE(user->Buildings->at("2")->BuildingWorkAlreadySkipped);
    EXPECT_TRUE(Due(*user, 1700).empty()) << "the crafting forge's end has passed, but its work is completed";
    EXPECT_EQ(Due(*user, 2000), (std::vector<std::string>{"3"}));
}

TEST_F(BuildingWorkCompleteCommandTest, AMissingSlotDoesNotStopTheOthers) {
    testsupport::LogCapture log;
    auto user = City({B("0", BuildingEnum::Stronghold, 1), B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1600),
                      B("3", BuildingEnum::House, 1, S::Upgrading, 1000, 1600)});
    // The city has the slots 0, 1 and 3. The extra entry brings the map to four while slot 2 stays
    // missing, and it is not reported as due itself.
    user->Buildings->insert_or_assign("x", std::make_shared<BuildingData>());
    EXPECT_EQ(Due(*user, 1600), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Due(*user, 1601), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "the gap is logged once";
    RunDue(*user, 1600);
    EXPECT_EQ(user->Buildings->at("3")->Level, 2);
}

// The upgrade ended at 1100 but is completed at 1150, and production counts up to 1150 at the old
// level's rate. At level 2 the same 150 s would make 3 food and leave 8 instead of 7.
TEST_F(BuildingWorkCompleteCommandTest, AWatchTowerBanksItsProductionBeforeItsLevelRises) {
    auto user =
        City({B("0", BuildingEnum::Stronghold, 1), B("1", BuildingEnum::WatchTower, 1, S::Upgrading, 1000, 1100)});
    BuildingData& tower = *user->Buildings->at("1");
    tower.ResourceCollectTime = 1000;
    tower.AccumulateFood = 5;
    tower.AccumulateIron = 3;
    RunDue(*user, 1150);
    // 36 an hour for 150 s is 1.5, begun units count: 2 more food; no iron is made.
    EXPECT_EQ(std::make_tuple(tower.AccumulateFood, tower.AccumulateIron, tower.ResourceCollectTime, tower.Level),
              std::make_tuple(int64_t{7}, int64_t{3}, int64_t{1150}, 2));

    auto full =
        City({B("0", BuildingEnum::Stronghold, 1), B("1", BuildingEnum::WatchTower, 1, S::Upgrading, 1000, 1100)});
    // One below the level-1 capacity of 100; with the 200 of level 2 the store would go past it.
    full->Buildings->at("1")->AccumulateFood = 99;
    RunDue(*full, 1000 + 3600);
    EXPECT_EQ(full->Buildings->at("1")->AccumulateFood, 100) << "capped by the level-1 capacity";
}

TEST_F(BuildingWorkCompleteCommandTest, ACommandForAMissingBuildingChangesNothing) {
    auto user = City({B("0", BuildingEnum::Stronghold, 1)});
    const std::string before = user->ToString();
    // Built by hand, because the producer makes no command for a slot that is not there.
    std::make_shared<BuildingWorkCompleteCommand>(1000, user, "7")->Execute();
    EXPECT_EQ(user->ToString(), before);
    EXPECT_TRUE(completed.empty());
    const CommandRow* row = CommandCatalogue::Find("building_work_complete");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Automatic);
    EXPECT_FALSE(row->Stashed || row->Pushable);
}

TEST_F(BuildingWorkCompleteCommandTest, UnlockedTilesFollowTheStrongholdsLevel) {
    // Level 1 opens tiles 0 to 3: the farm on tile 5 and the plain on tile 4 stand outside.
    auto user = City({B("0", BuildingEnum::Stronghold, 1), B("1", BuildingEnum::Farm, 3), B("2", BuildingEnum::Farm, 2),
                      B("3", BuildingEnum::Farm, 2), B("4", BuildingEnum::Plain, 0), B("5", BuildingEnum::Farm, 0)});
    std::vector<std::vector<int32_t>> rows;
    // The result is the row of the stronghold's level, and the whole table is handed back through
    // rows.
    EXPECT_EQ(BuildingBeginWorkCommand::GetMaxAreasUnlockedIndex(*user, rows), 1);
    EXPECT_EQ(rows, (std::vector<std::vector<int32_t>>{{0}, {1}, {2, 5}}));
    EXPECT_EQ(user->GetUnlockedTiles(), (std::vector<int32_t>{0, 1, 2, 3}));
    // Tile 5 is locked, so its farm of level 0 affects neither this count nor the lowest level
    // below, which is 2.
    EXPECT_EQ(user->GetUnlockedBuildingCountByBuildingEnum(BuildingEnum::Farm), 3);
    EXPECT_EQ(user->GetBuildingCountByBuildingType(BuildingEnum::Farm), 4) << "on any tile";
    EXPECT_EQ(user->GetMinLevelBuildingByBuildingEnum(BuildingEnum::Farm), "2") << "the first of the lowest";
    EXPECT_EQ(user->GetBuildingMinLevelByBuildingEnum(BuildingEnum::Farm), 2);
    EXPECT_TRUE(user->IsAllThatBuildingReachMaxLevel(BuildingEnum::Farm)) << "2 is at least the stronghold's 1";
    // With no such building on an unlocked tile, the id is empty, the lowest level is the largest
    // int32_t, and the maximum counts as reached. A caller must not take that level for a real
    // one.
    EXPECT_EQ(user->GetMinLevelBuildingByBuildingEnum(BuildingEnum::House), std::nullopt);
    EXPECT_EQ(user->GetBuildingMinLevelByBuildingEnum(BuildingEnum::House), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(user->IsAllThatBuildingReachMaxLevel(BuildingEnum::House)) << "none on an unlocked tile";

    EXPECT_EQ(UserData::GetBaseBuildingEnumByBuildingEnum(BuildingEnum::Farm), BuildingEnum::Plain);
    EXPECT_EQ(UserData::GetBaseBuildingEnumByBuildingEnum(BuildingEnum::House), BuildingEnum::Ruin);
    EXPECT_EQ(UserData::GetBaseBuildingEnumByBuildingEnum(BuildingEnum::Stronghold), BuildingEnum::None);
    EXPECT_FALSE(user->CanBuildBuilding(BuildingEnum::Farm)) << "the only plain is locked";
    // Level 2 opens tiles 4 and 5, so the plain becomes usable and the level-0 farm starts to
    // count.
    user->Buildings->at("0")->Level = 2;
    user->MaxFarm = 5;
    EXPECT_TRUE(user->CanBuildBuilding(BuildingEnum::Farm)) << "the plain is unlocked and 4 of 5 farms stand";
    user->MaxFarm = 4;
    EXPECT_FALSE(user->CanBuildBuilding(BuildingEnum::Farm)) << "the maximum is reached";
    EXPECT_FALSE(user->IsAllThatBuildingReachMaxLevel(BuildingEnum::Farm)) << "farm 5 of level 0 is unlocked now";
    EXPECT_FALSE(user->CanBuildBuilding(BuildingEnum::House)) << "no ruin";

    auto homeless = City({B("1", BuildingEnum::Farm, 3)});
    // The same vector still held three rows from the call above, so an empty result shows that it
    // is cleared even when there is no stronghold.
    EXPECT_EQ(BuildingBeginWorkCommand::GetMaxAreasUnlockedIndex(*homeless, rows), -1);
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(homeless->GetUnlockedTiles().empty()) << "no stronghold opens no area";
    // Past the last row the stronghold keeps the last row's areas, never reading beyond the table.
    user->Buildings->at("0")->Level = 7;
    EXPECT_EQ(BuildingBeginWorkCommand::GetMaxAreasUnlockedIndex(*user, rows), 2);
    EXPECT_EQ(user->GetUnlockedTiles(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}
