// The per-building model: the progress of running work, production and the collection offer, the city's
// selection, and the amount of the last collection.

#include "features/buildings/model/BuildingModelView.h"

#include <optional>
#include <vector>

#include "features/buildings/commands/BuildingCollectCommand.h"
#include "features/buildings/model/tests/BuildingModelFixture.h"

namespace {

using namespace buildingmodeltest;

class BuildingModelViewTest : public BuildingModelFixture {};

TEST_F(BuildingModelViewTest, RunningWorkShowsItsProgressAndTimeLeftAtTheGivenTime) {
    struct Case {
        const char* what;
        Json building;
        int64_t time;
        std::optional<float> progress;
        int32_t left;
    };
    // In the first case 150 of 600 s is 0.25. In the second the 700 s passed exceed the 600 s of
    // the design row, so the work counts as complete although its end time, 1800, is still ahead.
    // In the third 150 s cover one piece of 100 s and half of the next, hence 0.5, while 300 - 150
    // = 150 s remain for the queue. A duration of zero must give 1 and not a division by zero.
    const std::vector<Case> cases = {
        {"an upgrade of 600 s, 150 s in", B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1600), 1150, 0.25f, 450},
        {"an upgrade past its duration before the end time", B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1800),
         1700, 1.0f, 0},
        {"3 pieces of 100 s, 150 s in: the whole queue is left, the second piece is half made",
         B("1", BuildingEnum::Forge, 1, S::Crafting, 1000, 1300, "piece", 3), 1150, 0.5f, 150},
        {"a research of 600 s, 300 s in", B("1", BuildingEnum::Forge, 1, S::Researching, 1000, 1600, "piece", 1), 1300,
         0.5f, 300},
        {"work taking no time is complete", B("1", BuildingEnum::Forge, 1, S::Crafting, 1000, 2000, "instant", 2), 1000,
         1.0f, 0},
        {"a finished queue waits for collection", B("1", BuildingEnum::Forge, 1, S::Crafting, 1000, 1300, "piece", 3),
         1300, std::nullopt, 0},
        {"an idle building", B("1", BuildingEnum::Farm, 1), 1150, std::nullopt, 0},
        {"a building waiting for an advertisement", B("1", BuildingEnum::Farm, 1, S::WaitingAds, 1000, 1600), 1150,
         std::nullopt, 0},
    };
    for (const Case& c : cases) {
        City({c.building});
        auto* view = View<BuildingModelView>("1", c.time);
        const BuildingModelView& model = view->ModelView();
        // View sets id and time while the node is inactive, so enabling it draws once and not once
        // per input.
        EXPECT_EQ(view->refreshes, 1) << c.what;
        ASSERT_EQ(model.BuildingData, user->Buildings->at("1")) << c.what;
        EXPECT_EQ(model.GdsBuilding, GdsManager::GetGdsBuilding(Building("1").BuildingEnum())) << c.what;
        EXPECT_EQ(model.Level, 1) << c.what;
        // The expected fractions are exact in binary, which lets the floats be compared with
        // EXPECT_EQ. An empty optional means no running work and differs from a progress of 0.
        EXPECT_EQ(model.WorkProgress, c.progress) << c.what;
        EXPECT_EQ(model.WorkLeftTime, c.left) << c.what;
    }
}

TEST_F(BuildingModelViewTest, TheUpdateFollowsTheTimeAndAnIdWithoutABuildingKeepsTheLastValues) {
    City({B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1600)});
    auto* view = View<BuildingModelView>("1", 1150);
    BuildingModelView& model = view->ModelView();
    // At 1450, 450 of 600 s have passed, which gives 0.75 and 150 s left. The second call passes
    // the value already set.
    model.SetTime(1450);
    model.SetTime(1450);
    h.Step();
    EXPECT_EQ(view->refreshes, 2) << "one refresh for the changed time";
    EXPECT_EQ(model.WorkProgress, 0.75f);
    EXPECT_EQ(model.WorkLeftTime, 150);

    // The city holds no building 9. The update clears BuildingData but leaves Level and
    // WorkProgress from the farm, so a reader must check BuildingData before using them; the calls
    // that need a building answer None, false and 0.
    model.SetId("9");
    h.Step();
    EXPECT_EQ(model.BuildingData, nullptr);
    EXPECT_EQ(model.Level, 1);
    EXPECT_EQ(model.WorkProgress, 0.75f);
    EXPECT_EQ(model.BuildingEnum(), BuildingEnum::None);
    EXPECT_FALSE(model.CanCollect());
    EXPECT_EQ(model.GetProduction(false), 0);
}

// Production is counted from resource_collect_time: at 1100 it is 100 s times one food, exactly a
// tenth of the capacity of 1000, and the offer includes that limit. Full is likewise reached at
// 1000 itself.
TEST_F(BuildingModelViewTest, AFarmOffersItsFoodOnceATenthOfItsCapacityIsMadeAndNotWhileItWorks) {
    struct Case {
        const char* what;
        S state;
        int64_t time;
        int64_t food;
        bool canCollect;
        bool full;
    };
    // One food a second since 1000, capacity 1000.
    const std::vector<Case> cases = {
        {"99 made", S::Idle, 1099, 99, false, false},
        {"100 made", S::Idle, 1100, 100, true, false},
        {"100 made while upgrading", S::Upgrading, 1100, 100, false, false},
        {"1000 made", S::Idle, 2000, 1000, true, true},
        {"more than the capacity: production is not capped", S::Idle, 2500, 1500, true, true},
        {"no time given yet", S::Idle, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        Json farm = B("1", BuildingEnum::Farm, 1, c.state, c.state == S::Idle ? 0 : 1000, 1600);
        farm["resource_collect_time"] = 1000;
        City({farm});
        auto* view = View<BuildingModelView>("1", c.time);
        const BuildingModelView& model = view->ModelView();
        // Time 0 lies before the last collection, and the result must be 0 and not -1000.
        EXPECT_EQ(model.GetProduction(false), c.food) << c.what;
        EXPECT_EQ(model.GetProduction(true), 0) << c.what;
        EXPECT_EQ(model.GetCapacity(false), 1000) << c.what;
        EXPECT_EQ(model.CanCollect(), c.canCollect) << c.what;
        EXPECT_EQ(model.IsCollectFull(), c.full) << c.what;
    }
}

TEST_F(BuildingModelViewTest, OtherKindsOfferTheirCollectionByTheirOwnRule) {
    Json tower = B("1", BuildingEnum::WatchTower, 1);
    tower["resource_collect_time"] = 1000;
    tower["last_collect_watch_tower_time"] = 1000;
    tower["accumulate_food"] = 99;
    Json mine = B("2", BuildingEnum::Mine, 1);
    mine["resource_collect_time"] = 1000;
    mine["accumulate_iron"] = 7;
    City({tower, mine, B("3", BuildingEnum::Forge, 1, S::Crafting, 1000, 1300, "piece", 3),
          B("4", BuildingEnum::Stronghold, 1)});

    // 36 an hour for 100 s is one unit, so food is 99 + 1 = 100 and iron 0 + 1 = 1. The capacities
    // are 100 and 50, and a full tower needs both.
    BuildingModelView& towerModel = View<BuildingModelView>("1", 1100)->ModelView();
    EXPECT_EQ(towerModel.GetProduction(false), 100) << "99 held and 36 an hour for 100 s, truncated";
    EXPECT_EQ(towerModel.GetProduction(true), 1);
    EXPECT_FALSE(towerModel.IsCollectFull()) << "food has reached its capacity, iron has not";
    EXPECT_FALSE(towerModel.CanCollect()) << "the hour since its last collection has not passed";
    // After 5000 s each resource has grown by 50: iron is at its 50, food beyond its 100, and the
    // collect duration of 3600 s is over.
    towerModel.SetTime(1000 + 5000);
    h.Step();
    EXPECT_TRUE(towerModel.IsCollectFull());
    EXPECT_TRUE(towerModel.CanCollect());

    // 7 iron held plus 93 s at one iron a second make 100.
    BuildingModelView& mineModel = View<BuildingModelView>("2", 1093)->ModelView();
    EXPECT_EQ(mineModel.GetProduction(true), 100);
    EXPECT_EQ(mineModel.GetProduction(false), 0);
    EXPECT_TRUE(mineModel.CanCollect()) << "100 of 500 iron is above a tenth";

    // At 1100 the first piece has had exactly its 100 s, and the rule asks for more than that; one
    // second later the offer stands.
    BuildingModelView& forgeModel = View<BuildingModelView>("3", 1100)->ModelView();
    EXPECT_FALSE(forgeModel.CanCollect()) << "the first piece is not beyond its 100 s";
    forgeModel.SetTime(1101);
    h.Step();
    EXPECT_TRUE(forgeModel.CanCollect());
    EXPECT_FALSE(forgeModel.IsCollectFull());

    BuildingModelView& strongholdModel = View<BuildingModelView>("4", 1100)->ModelView();
    EXPECT_FALSE(strongholdModel.CanCollect());
    EXPECT_FALSE(strongholdModel.IsCollectFull());
}

TEST_F(BuildingModelViewTest, TheSelectionIsOneForTheCityAndEveryEnabledBuildingRedrawsWhenItMoves) {
    City({B("1", BuildingEnum::Farm, 1), B("2", BuildingEnum::Stronghold, 1), B("3", BuildingEnum::Mine, 1)});
    auto* farm = View<BuildingModelView>("1", 1100);
    auto* stronghold = View<BuildingModelView>("2", 1100);
    auto* mine = View<BuildingModelView>("3", 1100);
    mine->GetNode()->SetActive(false);
    std::vector<std::string> heard;
    auto subscription = BuildingModelView::SelectedOrWillSelectedChanged.Subscribe([&] {
        // Notes the positions as they are when the event is raised, selected before
        // will-be-selected and a dash for none, so the list shows the order of the changes.
        heard.push_back(BuildingModelView::SelectedPosition().value_or("-") + "/" +
                        BuildingModelView::WillSelectedPosition().value_or("-"));
    });

    farm->ModelView().WillSelect();
    h.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"-/1"});
    EXPECT_TRUE(farm->ModelView().HighLight());
    EXPECT_FALSE(farm->ModelView().Selected());
    EXPECT_FALSE(stronghold->ModelView().HighLight());
    EXPECT_EQ(farm->refreshes, 2);
    EXPECT_EQ(stronghold->refreshes, 2) << "every enabled building re-evaluates its highlight";
    EXPECT_EQ(mine->refreshes, 1) << "a disabled building has left the event";

    // The first Select gives 1/1, the second finds its value already set, and clearing the other
    // position gives 1/-. The farm then stays highlighted by the selection alone.
    farm->ModelView().Select();
    farm->ModelView().Select();
    BuildingModelView::SetWillSelectedPosition(std::nullopt);
    h.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"-/1", "1/1", "1/-"})) << "an equal value raises nothing";
    EXPECT_TRUE(farm->ModelView().Selected());
    EXPECT_TRUE(farm->ModelView().HighLight());
    EXPECT_EQ(stronghold->refreshes, 3) << "changes within a frame are drawn once";

    // No frame is stepped here: the event and HighLight follow the static positions at once, while
    // a redraw waits for the frame. The two calls give 1/2 and then -/2.
    stronghold->ModelView().WillSelect();
    BuildingModelView::UnSelectAll();
    EXPECT_EQ(heard.back(), "-/2") << "unselecting leaves the building the camera moves to";
    EXPECT_FALSE(farm->ModelView().HighLight());
    EXPECT_TRUE(stronghold->ModelView().HighLight());

    // Runs the reset under its registered name. It has to drop the subscribers too, those of the
    // enabled views and the one above, or they would still be called afterwards.
    StaticResetRegistry::Find("BuildingModelView")();
    EXPECT_EQ(BuildingModelView::WillSelectedPosition(), std::nullopt);
    EXPECT_EQ(BuildingModelView::SelectedOrWillSelectedChanged.Count(), 0u);
}

TEST_F(BuildingModelViewTest, TheAfterBuildFlagIsReadOnce) {
    City({B("1", BuildingEnum::Farm, 1)});
    BuildingModelView& model = View<BuildingModelView>("1", 1100)->ModelView();
    EXPECT_FALSE(model.AfterBuild());
    // Reading clears the flag, so a caller that needs the answer twice must keep it.
    model.SetAfterBuild(true);
    EXPECT_TRUE(model.AfterBuild());
    EXPECT_FALSE(model.AfterBuild());
}

TEST_F(BuildingModelViewTest, ABuildingTakesTheAmountOfItsOwnFoodOrIronCollectionFromTheDataChangeNotices) {
    Json farm = B("1", BuildingEnum::Farm, 1);
    Json mine = B("2", BuildingEnum::Mine, 1);
    Json otherFarm = B("3", BuildingEnum::Farm, 1);
    Json tower = B("4", BuildingEnum::WatchTower, 1);
    for (Json* building : {&farm, &otherFarm, &tower}) (*building)["resource_collect_time"] = 1000;
    // The later start gives the mine 40 iron at 1140, an amount that can't be mistaken for the
    // farm's 100.
    mine["resource_collect_time"] = 1100;
    City({farm, mine, otherFarm, tower});
    // The response routing, with the game entered.
    scene->CreateRoot("Respond")->AddComponent<AnyDataChangeListener>();
    GameController::EnterGameAction.Invoke();
    std::vector<Probe<BuildingModelView>*> views;
    // Building 3 gets no view: its collection is there to show that the farm's view ignores
    // another building of the same kind.
    for (const char* id : {"1", "2", "4"}) views.push_back(View<BuildingModelView>(id, 1100));
    // The set decides on the redraw. The mine's view gets none and still takes its CollectNumber
    // below, so the amount doesn't depend on it.
    views[0]->ModelView().SetListenToUserDataCommandTypeEnumHashSet({UserDataChangeTypeEnum::BuildingChange});
    const auto collect = [&](const char* id, int64_t time) {
        std::make_shared<BuildingCollectCommand>(time, user, id, true)->Execute();
        h.Step();
    };
    const auto numbers = [&] {
        std::vector<int32_t> all;
        for (auto* view : views) all.push_back(view->ModelView().CollectNumber);
        return all;
    };

    collect("1", 1100);
    EXPECT_EQ(user->Food, 100);
    EXPECT_EQ(numbers(), (std::vector<int32_t>{100, 0, 0}));
    EXPECT_EQ(views[0]->refreshes, 2) << "the collection's building notice is one the farm listens to";
    collect("2", 1140);
    collect("3", 1150);
    collect("4", 4700);
    EXPECT_EQ(numbers(), (std::vector<int32_t>{100, 40, 0}))
        << "another building's collection and the tower's food-and-iron collection leave the amounts";

    views[0]->GetNode()->SetActive(false);
    collect("1", 4800);
    // Shows that the collection took place. 3700 s have passed since the one at 1100, so its
    // amount could not be 100 again, and the unchanged number below comes from the view being
    // disabled.
    EXPECT_EQ(Building("1").ResourceCollectTime, 4800);
    EXPECT_EQ(views[0]->ModelView().CollectNumber, 100) << "a disabled building hears nothing";
}

}  // namespace
