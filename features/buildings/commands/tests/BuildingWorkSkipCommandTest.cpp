/*
 * Runs the gem skip and the ordinary completion of building work on a small city and checks what
 * each leaves in the building, the gem balance and the list of sent requests. A skipped upgrade is
 * finished within the same call, while a skipped crafting queue stays in its state with its end
 * moved to now and waits for collection. The already-skipped mark joins the two routes: while it
 * is set, a later tick hands out no completion for that work.
 */
#include "features/buildings/commands/BuildingWorkSkipCommand.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "features/buildings/commands/BuildingWorkCompleteCommand.h"
#include "features/buildings/commands/tests/BuildingCityFixture.h"

namespace building_tests {
namespace {

class BuildingWorkSkipCommandTest : public BuildingCityFixture {
protected:
    std::shared_ptr<BuildingWorkSkipCommand> Skip(const std::string& id, int64_t time = Now) {
        return std::make_shared<BuildingWorkSkipCommand>(time, user, id);
    }
    void SetGems(int32_t gems) { user->ChannelGem->Free = gems; }
};

// A 600 s upgrade skips for 10 gems in full; 300 s in it costs 5.
TEST_F(BuildingWorkSkipCommandTest, TheSkipNeedsItsPriceInGemsAndRunningWork) {
    // Half of the 600 s have passed at Now, so half of the 10 gems is still owed: 5.
    const Json halfDone = Building("2", B::Farm, 1, S::Upgrading, Now - 300, Now + 300);
    struct Case {
        const char* what;
        std::vector<Json> city;
        std::string id;
        int32_t gems, code;
    };
    // The codes tell the refusals apart: 103 for too few gems, 605 for no running work, 600 for no
    // building. In the fourth row 0 gems cover the price of 0, so the refusal must come from the
    // missing work and not from the gems.
    const Case cases[] = {
        {"one gem short of the price", {halfDone}, "2", 4, 103},
        {"no gem for the price", {halfDone}, "2", 0, 103},
        {"no running work", {}, "4", 20, 605},
        {"no work, no gems: the price is 0", {}, "4", 0, 605},
        {"no building", {}, "9", 20, 600},
    };
    for (const Case& c : cases) {
        // The city is rebuilt for each row, so no expectation depends on what the row before left.
        NewCity(c.city);
        user->UpgradingBuildingCount = 1;
        SetGems(c.gems);
        ExpectRefused(Skip(c.id), c.code, c.what);
    }

    NewCity({halfDone});
    SetGems(5);
    // Emptied so that the indexes below count only the announcements of this one skip.
    successes.clear();
    auto skip = Skip("2");
    skip->Execute();
    EXPECT_EQ(skip->GemNumber(), 5);
    EXPECT_EQ(user->GetGem(), 0) << "exactly the price passes";
    const BuildingData& farm = At("2");
    // The upgrade itself is applied by the skip: level 1 becomes 2, and both times return to 0
    // with the idle state.
    EXPECT_EQ(std::make_tuple(farm.Level, farm.BuildingState(), farm.BeginTime, farm.EndTime),
              std::make_tuple(2, S::Idle, int64_t{0}, int64_t{0}));
    EXPECT_EQ(user->UpgradingBuildingCount, 0);
    // The completion announces itself first, then the skip; only the skip is sent.
    ASSERT_EQ(successes.size(), 2u);
    EXPECT_EQ(successes[0].name, "building_work_complete");
    EXPECT_EQ(successes[0].kind, Kind::LocalCheckSuccess);
    ASSERT_TRUE(successes[0].info.As<BuildingWorkCompleteInfo>());
    EXPECT_EQ(*successes[0].info.As<BuildingWorkCompleteInfo>(), BuildingWorkCompleteInfo("2", true));
    EXPECT_EQ(successes[1].name, "skip_task");
    ASSERT_TRUE(successes[1].info.As<std::string>());
    EXPECT_EQ(*successes[1].info.As<std::string>(), "2");
    EXPECT_EQ(sent, std::vector<std::string>{"skip_task"});
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "skip_task");
    // The request names only the building; neither the price nor the time goes with it.
    EXPECT_EQ(requests[0].parameters, Params({{"building_id", "2"}}));
}

TEST_F(BuildingWorkSkipCommandTest, ASkippedQueueIsCollectableAtOnceAndNotCompletedAgain) {
    // Three units of 60 s with a unit price of 4 gems, 90 s in: (1 - 90 / 180) x 12 = 6 gems.
    NewCity({Building("6", B::Forge, 1, S::Crafting, Now - 90, Now + 90, "piece", 3)});
    Skip("6")->Execute();
    EXPECT_EQ(user->GetGem(), 20 - 6);
    BuildingData& forge = At("6");
    // The state stays Crafting because the units are not collected yet; only the end moves, from
    // Now + 90 to Now.
    EXPECT_EQ(std::make_tuple(forge.BuildingState(), forge.EndTime, forge.BuildingWorkAlreadySkipped),
              std::make_tuple(S::Crafting, Now, true));
    std::vector<std::shared_ptr<AbstractCommand>> due;
    // One second past the new end the work would be due by time alone, so an empty list shows that
    // the mark holds it back.
    user->ProcessBuildingWorkingCompleteCommands(Now + 1, due);
    EXPECT_TRUE(due.empty()) << "the completed work is not completed again by the next tick";

    std::make_shared<BuildingCollectCommand>(Now, user, "6", false)->Execute();
    EXPECT_EQ(user->GetItemCountByItemId("piece"), 3) << "every queued unit";
    EXPECT_EQ(forge.BuildingState(), S::Idle);
    // Collecting does not clear the mark; that is left to the start of the next work.
    EXPECT_TRUE(forge.BuildingWorkAlreadySkipped);

    // The next work clears the mark, so its own end completes it again.
    std::make_shared<BuildingBeginWorkCommand>(Now, user, "6", std::string("piece"), GdsEnumTaskType::Craft)->Execute();
    EXPECT_EQ(forge.BuildingState(), S::Crafting);
    EXPECT_FALSE(forge.BuildingWorkAlreadySkipped);
    // One unit of 60 s begun at Now ends exactly at this tick, so reaching the end time is enough
    // to be due. The list was still empty from the check above, so the count covers this call
    // alone.
    user->ProcessBuildingWorkingCompleteCommands(Now + 60, due);
    EXPECT_EQ(due.size(), 1u);
}

TEST_F(BuildingWorkSkipCommandTest, ACompletionAtALateTickStartsTheFarmsProductionAtTheTick) {
    // The upgrade ended 7 s before the tick; the new level's period starts empty at the tick.
    NewCity({With(Building("2", B::Farm, 1, S::Upgrading, Now - 607, Now - 7),
                  {{"accumulate_food", 40}, {"resource_collect_time", Now - 900}})});
    std::vector<std::shared_ptr<AbstractCommand>> due;
    user->ProcessBuildingWorkingCompleteCommands(Now, due);
    ASSERT_EQ(due.size(), 1u);
    // The tick only gathers the command; the level and the production change once it is executed.
    due[0]->Execute();
    const BuildingData& farm = At("2");
    // The collect time becomes the tick, not the upgrade's end at Now - 7, and the 40 food held
    // before are gone. The mark is set by an ordinary completion too.
    EXPECT_EQ(
        std::make_tuple(farm.Level, farm.ResourceCollectTime, farm.AccumulateFood, farm.BuildingWorkAlreadySkipped),
        std::make_tuple(2, Now, int64_t{0}, true));
    EXPECT_TRUE(sent.empty()) << "the completion is never sent";
}

}  // namespace
}  // namespace building_tests
