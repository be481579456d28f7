// The building pop-up menu's model: which function buttons a building's level and state offer, the skip
// price, and the collection offer.

#include "features/buildings/model/BuildingPopupModelView.h"

#include <vector>

#include "features/buildings/model/tests/BuildingModelFixture.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace buildingmodeltest;
using List = std::vector<GdsEnumBuildingFunction>;

class BuildingPopupModelViewTest : public BuildingModelFixture {};

// The buttons keep the order of the level's function list, and Skip stands in the place of Upgrade
// while work runs.
TEST_F(BuildingPopupModelViewTest, TheButtonsFollowTheLevelsFunctionsAndTheBuildingsState) {
    struct Case {
        const char* what;
        Json building;
        int64_t time;
        List buttons;
        int32_t skipPrice;
        bool canCollect;
    };
    Json producingFarm = B("1", BuildingEnum::Farm, 1, S::Producing);
    producingFarm["resource_collect_time"] = 1000;
    // Collected at 900 and shown at 1000: 100 food, just the tenth of the capacity that an offer
    // takes.
    Json collectableFarm = B("1", BuildingEnum::Farm, 1);
    collectableFarm["resource_collect_time"] = 900;
    // Collected at the very time of its case, so nothing is made yet.
    Json emptyFarm = B("1", BuildingEnum::Farm, 1);
    emptyFarm["resource_collect_time"] = 1000;
    // The skip price is the design price scaled by the time left: 300 of 600 s at 10 gems is 5 for
    // the tower, 150 s at 4 gems per 100 s is 6 for the forge's queue, and 300 of 600 s at 20 gems
    // is 10 for the research.
    const std::vector<Case> cases = {
        {"an upgrading watch tower: Skip at its price in place of Upgrade, More, and the Enter its level lists",
         B("1", BuildingEnum::WatchTower, 1, S::Upgrading, 1000, 1600), 1300, List{F::Skip, F::More, F::Enter}, 5,
         false},
        {"an upgrading farm never lists Enter", B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1600), 1000,
         List{F::Skip, F::More}, 10, false},
        {"an idle farm with food to take: Convert is never shown", collectableFarm, 1000,
         List{F::Upgrade, F::More, F::CollectFood, F::Enter}, 0, true},
        {"an idle farm with nothing made lists no collect button", emptyFarm, 1000, List{F::Upgrade, F::More, F::Enter},
         0, false},
        {"a producing farm lists every function but Convert", producingFarm, 1000,
         List{F::Upgrade, F::More, F::CollectFood, F::Enter}, 0, false},
        {"a crafting forge before its end: Skip for the queue left",
         B("1", BuildingEnum::Forge, 1, S::Crafting, 1000, 1300, "piece", 3), 1150, List{F::Skip, F::More, F::Craft}, 6,
         false},
        {"a forge whose queue has run past its end lists neither Upgrade nor Skip",
         B("1", BuildingEnum::Forge, 1, S::Crafting, 1000, 1300, "piece", 3), 1400, List{F::More, F::Craft}, 0, false},
        {"a researching forge", B("1", BuildingEnum::Forge, 1, S::Researching, 1000, 1600, "piece", 1), 1300,
         List{F::Skip, F::More, F::Craft}, 10, false},
        {"a building waiting for an advertisement lists nothing", B("1", BuildingEnum::WatchTower, 1, S::WaitingAds),
         1000, List{}, 0, false},
    };
    for (const Case& c : cases) {
        City({c.building});
        auto* view = View<BuildingPopupModelView>("1", c.time);
        const BuildingPopupModelView& model = view->ModelView();
        EXPECT_EQ(model.BuildingPopupButtonEnumList, c.buttons) << c.what;
        EXPECT_EQ(model.SkipWaitGemNumber, c.skipPrice) << c.what;
        EXPECT_EQ(model.CanCollect, c.canCollect) << c.what;
    }
}

TEST_F(BuildingPopupModelViewTest, RightAfterABuildTheCollectButtonShowsUntilTheFlagIsReset) {
    Json farm = B("1", BuildingEnum::Farm, 1);
    // Nothing is made at time 1000, so a collect button can come from the flag alone.
    farm["resource_collect_time"] = 1000;
    City({farm, B("2", BuildingEnum::AdsTower, 1)});
    auto* view = View<BuildingPopupModelView>("1", 1000);
    BuildingPopupModelView& model = view->ModelView();
    EXPECT_EQ(model.Name, "Farm");
    EXPECT_FALSE(model.CanCollect);

    model.SetAfterBuild(true);
    h.Step();
    EXPECT_EQ(view->refreshes, 2) << "raising the flag is a change";
    EXPECT_EQ(model.BuildingPopupButtonEnumList, (List{F::Upgrade, F::More, F::CollectFood, F::Enter}));
    EXPECT_TRUE(model.CanCollect);

    // Unlike the flag of BuildingModelView, this one survives both being read and being set to
    // false, so it stays up over any number of updates until it is reset.
    model.SetAfterBuild(false);
    EXPECT_TRUE(model.AfterBuild()) << "only ResetAfterBuild clears it";
    model.ResetAfterBuild();
    // The event makes the model recompute at the next frame, when the farm again has nothing to
    // offer.
    ModelViewBase::ForcePostDataChangeEvent.Invoke();
    h.Step();
    EXPECT_FALSE(model.CanCollect);

    // The ads tower's row does have a display name with a text, so the empty name comes from its
    // kind.
    model.SetId("2");
    h.Step();
    EXPECT_EQ(model.Name, "") << "the ads tower's menu has no name";
    EXPECT_EQ(model.BuildingPopupButtonEnumList, List{F::More});

    // The id is cleared by the disabling itself, with no frame stepped.
    view->GetNode()->SetActive(false);
    EXPECT_EQ(model.Id(), "") << "a disabled menu forgets its building";
}

TEST_F(BuildingPopupModelViewTest, AFunctionNumberThatNamesNoFunctionIsSkippedWithOneLogLine) {
    Json farm = B("1", BuildingEnum::Farm, 2);
    // Level 2 makes two food a second, so by 1000 it has made 2000, well over a tenth of its
    // capacity, and CollectFood is listed after the unknown number.
    farm["resource_collect_time"] = 0;
    City({farm});
    // Has to exist before the view, whose first update writes the line.
    testsupport::LogCapture log;
    auto* view = View<BuildingPopupModelView>("1", 1000);
    // A new time builds the list again; the count of one below shows that the line isn't written
    // per update.
    view->ModelView().SetTime(1001);
    h.Step();
    EXPECT_EQ(view->refreshes, 2);
    EXPECT_EQ(view->ModelView().BuildingPopupButtonEnumList, (List{F::More, F::CollectFood}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "function 42"));
}

}  // namespace
