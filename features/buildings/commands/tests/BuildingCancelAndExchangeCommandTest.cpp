/*
 * Checks cancelling the last unit of a craft or training queue, and swapping two buildings' tiles,
 * on the shared test city. Each table entry gets a new city, then a command runs through Execute,
 * and the test reads the player, the recorded events and the received requests. The server and the
 * event recorders outlive a new city, so requests add up over a loop and the success list has to
 * be cleared by hand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/buildings/commands/BuildingCancelCraftOrTrainCommand.h"
#include "features/buildings/commands/ExchangeBuildingCommand.h"
#include "features/buildings/commands/tests/BuildingCityFixture.h"

namespace building_tests {
namespace {

using BuildingCancelCommandTest = BuildingCityFixture;
using ExchangeBuildingCommandTest = BuildingCityFixture;

std::shared_ptr<BuildingCancelCraftOrTrainCommand> Cancel(const std::shared_ptr<UserData>& user,
                                                          const std::string& id) {
    return std::make_shared<BuildingCancelCraftOrTrainCommand>(Now, user, id);
}

TEST_F(BuildingCancelCommandTest, OnlyAQueueWithAnUnfinishedUnitCanBeCancelled) {
    struct Case {
        const char* what;
        std::vector<Json> city;
        std::string id;
        int32_t code;
    };
    // A building that cannot queue units gives 615; a camp or forge with nothing to cancel gives
    // 616. An empty queue is refused even though its end time lies ahead. Three pieces begun at
    // Now - 180 end at Now - 180 + 3 * 60 = Now, and an end equal to Now already counts as done.
    const Case cases[] = {
        {"a farm", {}, "2", 615},
        {"an idle camp", {}, "5", 616},
        {"an upgrading forge", {Building("6", B::Forge, 1, S::Upgrading, Now - 10, Now + 590)}, "6", 616},
        {"a researching forge",
         {Building("6", B::Forge, 1, S::Researching, Now - 10, Now + 590, "plan_item", 1)},
         "6",
         616},
        {"an empty queue", {Building("6", B::Forge, 1, S::Crafting, Now - 10, Now + 50, "piece", 0)}, "6", 616},
        // Every unit is done and waits for its collection; refunding one would give its cost back twice.
        {"every unit done at the end", {Building("6", B::Forge, 1, S::Crafting, Now - 180, Now, "piece", 3)}, "6", 616},
        {"every unit done long ago",
         {Building("5", B::TrainingCamp, 1, S::Crafting, Now - 500, Now - 260, "plan", 2)},
         "5",
         616},
        {"no building", {}, "9", 600},
    };
    for (const Case& c : cases) {
        NewCity(c.city);
        ExpectRefused(Cancel(user, c.id), c.code, c.what);
    }
    // ExpectRefused looks at the send events; this looks at what the server itself counted over
    // all cases.
    EXPECT_EQ(server->RequestCount(), 0u);
}

// The last unit starts at begin + (count - 1) * duration. For three pieces begun at Now - 30 that
// is Now + 90, still ahead, so its 10 food come back. For two begun at Now - 70 it is Now - 10, so
// the unit is lost without a refund.
TEST_F(BuildingCancelCommandTest, TheLastUnitIsRemovedAndRefundedOnlyWhenItHadNotStarted) {
    struct Case {
        const char* what;
        Json building;
        int32_t food, iron;  // the player's amounts after the cancel
        int32_t count;
        S state;
        int64_t begin;
    };
    // A piece costs 10 food and takes 60 s; a hero costs 5 iron and takes 120 s.
    const Case cases[] = {
        {"the third of three pieces, 30 s in", Building("6", B::Forge, 1, S::Crafting, Now - 30, Now + 150, "piece", 3),
         510, 200, 2, S::Crafting, Now - 30},
        {"the second of two pieces, which is in progress",
         Building("6", B::Forge, 1, S::Crafting, Now - 70, Now + 50, "piece", 2), 500, 200, 1, S::Crafting, Now - 70},
        {"the only hero, 30 s in", Building("5", B::TrainingCamp, 1, S::Crafting, Now - 30, Now + 90, "plan", 1), 500,
         200, 0, S::Idle, 0},
        {"the second of two heroes, not started",
         Building("5", B::TrainingCamp, 1, S::Crafting, Now - 30, Now + 210, "plan", 2), 500, 205, 1, S::Crafting,
         Now - 30},
    };
    for (const Case& c : cases) {
        NewCity({c.building});
        const std::string id = c.building["id"];
        // The expected end is read from the case's own data, which the command cannot change.
        const int64_t end = c.building["end_time"];
        successes.clear();
        Cancel(user, id)->Execute();
        const BuildingData& building = At(id);
        EXPECT_EQ(std::make_pair(user->Food, user->Iron), std::make_pair(c.food, c.iron)) << c.what;
        // Removing the only unit makes the building idle and sets its begin to 0; otherwise the
        // begin stays. As the end stays too, it no longer equals begin plus count times duration:
        // two pieces left from Now - 30 would give Now + 90, but the end remains Now + 150.
        EXPECT_EQ(std::make_tuple(building.SelectCount, building.BuildingState(), building.BeginTime, building.EndTime),
                  std::make_tuple(c.count, c.state, c.begin, end))
            << c.what << ": the end time stays";
        ASSERT_EQ(successes.size(), 1u) << c.what;
        EXPECT_FALSE(successes[0].info.HasValue()) << c.what;
    }
    // One request is expected from each case, and the first belongs to the forge of the first
    // case.
    const auto requests = Received(std::size(cases));
    ASSERT_EQ(requests.size(), std::size(cases));
    EXPECT_EQ(requests[0].name, "cancel_task");
    EXPECT_EQ(requests[0].parameters, Params({{"building_id", "6"}}));
}

TEST_F(ExchangeBuildingCommandTest, FixedBuildingsStayAndOthersSwapTheirTiles) {
    struct Refused {
        const char* what;
        std::string a, b;
        int32_t code;
    };
    // The stronghold and the plain have fixed positions; a plain may still take another building's place.
    for (const Refused& c :
         {Refused{"a fixed stronghold", "0", "2", 621}, Refused{"a fixed stronghold as B", "2", "0", 621},
          Refused{"no B", "2", "9", 600}, Refused{"no A", "9", "2", 600}, Refused{"neither", "8", "9", 600}}) {
        // The default city has no buildings "8" and "9", so these ids stand for missing ones.
        NewCity();
        ExpectRefused(std::make_shared<ExchangeBuildingCommand>(Now, user, c.a, c.b), c.code, c.what);
    }

    struct Passed {
        const char* what;
        std::vector<Json> city;
        std::string a, b;
    };
    // The plain passes although its design record fixes its position, because its kind is exempt.
    // In the second case the farm is in the middle of an upgrade.
    const Passed passed[] = {
        {"a fixed plain with a movable farm", {}, "7", "2"},
        {"work and state do not matter", {Building("2", B::Farm, 1, S::Upgrading, Now - 10, Now + 590)}, "3", "2"},
    };
    for (const Passed& c : passed) {
        NewCity(c.city);
        // These are copies, since At returns the live building, whose Pos the command is about to
        // change.
        const std::string posA = At(c.a).Pos, posB = At(c.b).Pos;
        const B kindA = At(c.a).BuildingEnum();
        successes.clear();
        std::make_shared<ExchangeBuildingCommand>(Now, user, c.a, c.b)->Execute();
        EXPECT_EQ(std::make_pair(At(c.a).Pos, At(c.b).Pos), std::make_pair(posB, posA)) << c.what;
        EXPECT_EQ(At(c.a).BuildingEnum(), kindA) << c.what << ": the ids keep their buildings";
        ASSERT_EQ(successes.size(), 1u) << c.what;
        ASSERT_TRUE(successes[0].info.As<ExchangeBuildingInfo>()) << c.what;
        // The ids come in the order given to the command, not in the order of the tiles.
        EXPECT_EQ(*successes[0].info.As<ExchangeBuildingInfo>(), ExchangeBuildingInfo(c.a, c.b)) << c.what;
    }
    const auto requests = Received(std::size(passed));
    ASSERT_EQ(requests.size(), std::size(passed));
    EXPECT_EQ(requests[0].name, "exchange_building");
    EXPECT_EQ(requests[0].parameters, Params({{"building_id1", "7"}, {"building_id2", "2"}}));
}

}  // namespace
}  // namespace building_tests
