// The city scene driven as a player would: taps and long presses by path through the collider raycaster,
// frames stepped on the manual clock, commands sent to the loopback game server.

#include <gtest/gtest.h>

#include <cmath>

#include "base/Exceptions.h"
#include "features/buildings/city/BuildingWorkProgressView.h"
#include "features/buildings/city/LockAreaView.h"
#include "features/buildings/city/tests/CityFixture.h"
#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "features/buildings/commands/BuildingWorkCompleteCommand.h"
#include "features/buildings/commands/ExchangeBuildingCommand.h"
#include "net/records/BuildingCollectData.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/HeroParams.h"

namespace citytest {
namespace {

using Strings = std::vector<std::string>;

// Each test creates a player, opens the city in most cases, then acts by tap, press or direct
// call, and steps frames before it looks at the result. What happened is read from logs that a
// read empties, Take for sounds, clicks, selections and sends and Opened for screens, so an
// expected list covers just the time since the previous read. That makes the order of reads part
// of a test: a read moved or dropped shifts entries into the next expectation. Counters such as
// moveSteps and stepsHeard keep growing until a test resets them. Requests reach the loopback
// server outside the frame clock, so Received waits for them.
class CitySceneTest : public CityFixture {
protected:
    BuildingActionListener* Listener() { return h.Engine().FindComponent<BuildingActionListener>(); }
    // The building's menu must be shown already, because PopupUiView is followed without a check.
    // Entries that are empty or whose node is inactive are skipped, and the rest keep the order of
    // the menu's own list. The pointers returned are borrowed from the menu.
    std::vector<BuildingPopupButton*> Buttons(const std::string& id) {
        std::vector<BuildingPopupButton*> shown;
        for (const auto& button : View(id)->PopupUiView->Buttons())
            if (button && button->GetNode()->ActiveSelf()) shown.push_back(button.Get());
        return shown;
    }
    // Keeps the order of the shown buttons, so a comparison with an expected vector checks the
    // arrangement of the menu as well as its contents.
    std::vector<F> Functions(const std::string& id) {
        std::vector<F> functions;
        for (BuildingPopupButton* button : Buttons(id)) functions.push_back(button->Function());
        return functions;
    }
};

// Three distances are compared: a building on the edge, one outside on a single axis, and a plain.
// The order of the log entries tells the cases apart, since a selection that needs no move is
// logged before "move finish" and one that needs a move after it.
TEST_F(CitySceneTest, TapsMoveTheCameraAlongTheOutsideAxisThenSelect) {
    NewPlayer();
    OpenCity();
    testsupport::LifecycleRecorder::Take();

    // The mine stands exactly on the right edge of the safe rectangle: selected at once, nothing moves.
    h.Tap(PathOf("3"));
    h.StepFrames(2);
    EXPECT_EQ(Take(), (Strings{"sound NormalButtonClick", "click 3 select", "select 3", "move finish"}));
    // "move finish" is raised even when there is nothing to move, so that entry alone does not
    // prove that the camera stayed still. The step count does.
    EXPECT_EQ(moveSteps, 0);
    EXPECT_TRUE(View("3")->PopupUiView.Get() != nullptr);
    EXPECT_TRUE(Touch()->Enabled()) << "a selection without a move leaves panning on";

    // The farm is outside on x only.
    h.Tap(PathOf("2"));
    // A single frame starts the move without ending it, which is why the click is logged here but
    // no "select 2" yet.
    h.Step();
    EXPECT_EQ(Take(), (Strings{"sound NormalButtonClick", "click 2 select"}));
    EXPECT_FALSE(Touch()->Enabled());
    EXPECT_EQ(Material("2"), "BuildingHighLight") << "highlighted while the camera moves to it";
    EXPECT_EQ(View("3")->PopupUiView.Get(), nullptr) << "the tap unselected the mine";
    // A second tap during the move only unselects and plays the sound.
    h.Tap(PathOf("4"));
    // The tap on 4 logs no click, and the move already under way goes on to the farm: "select 2"
    // still arrives below.
    h.Step();
    EXPECT_EQ(Take(), (Strings{"sound NormalButtonClick"}));

    // Long enough for the whole move to end. Here the finish comes before the selection, because
    // the menu has to wait until the camera has arrived.
    h.StepSeconds(0.6);
    EXPECT_GT(moveSteps, 10) << "an event at every step of the tween";
    EXPECT_EQ(Take(), (Strings{"move finish", "select 2"}));
    const engine::Vector3 at = Camera()->Rect().Position();
    // The camera stops as soon as the farm is inside, not centred on it: -6 + 3.375 = -2.625. The
    // y and z checks below show that the axis that was not outside is left alone.
    EXPECT_NEAR(at.x, -6.0f + 3.375f, 1e-4f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, -10.0f);
    EXPECT_TRUE(View("2")->PopupUiView.Get() != nullptr);
    EXPECT_FALSE(Touch()->Enabled()) << "no panning until the selection is cleared";
    BuildingModelView::UnSelectAll();
    EXPECT_TRUE(Touch()->Enabled());

    // A tapped plain raises SelectEvent, opens the build list with its id and moves nothing.
    moveSteps = 0;
    // The reset before this tap matters: the farm's move left more than 10 steps in the counter,
    // which would hide whether the plain moved the camera.
    h.Tap(PathOf("5"));
    h.StepFrames(2);
    // Unlike a building, a plain logs neither a "click" entry nor "move finish", since its tap
    // does not go through the camera at all.
    EXPECT_EQ(Take(), (Strings{"sound NormalButtonClick", "select 5"}));
    EXPECT_EQ(Opened(), (Strings{"BuildingListPageView"}));
    // any_cast throws unless the stored type is exactly std::string, so this checks the type of
    // the screen's parameter together with its value.
    EXPECT_EQ(std::any_cast<std::string>(ui->Screen("BuildingListPageView")->LastParam), "5");
    EXPECT_EQ(moveSteps, 0);
}

// The deep links and start-up reach the city only through the slots its registration fills.
TEST_F(CitySceneTest, TheRegisteredSlotsFindClickAndPressTheBuildings) {
    NewPlayer();
    OpenCity();
    testsupport::LifecycleRecorder::Take();
    JumpTargets::View view = JumpTargets::BuildingView("3");
    // An ASSERT because the slot's result is handed to the other slots below; going on with a null
    // view would only blur the failure.
    ASSERT_EQ(view, View("3"));
    EXPECT_EQ(JumpTargets::BuildingView("99"), nullptr);
    EXPECT_FALSE(JumpTargets::PressPopupButton(view, F::Upgrade)) << "no menu is shown yet";

    int finished = 0;
    // The event outlives this test while the handler holds a reference to a local counter, so the
    // token is kept to take the handler off again at the end.
    const EventToken token = JumpTargets::CityCameraMoveFinishEvent.Add([&] { ++finished; });
    // The flag asks for a selection once the camera is there. The same view with false, further
    // down, ends its move with no menu.
    JumpTargets::BuildingClick(view, true);
    h.StepFrames(3);
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(View("3")->PopupUiView.Get() != nullptr);
    EXPECT_TRUE(JumpTargets::PressPopupButton(view, F::Upgrade));
    h.StepFrames(3);
    EXPECT_EQ(Opened(), (Strings{"BuildingUpgradeView"}));
    EXPECT_EQ(View("3")->PopupUiView.Get(), nullptr) << "every dispatch ends unselecting";

    // The camera's move without selecting, then start-up's selection clear.
    JumpTargets::CityCameraClickEvent(view, false);
    h.StepFrames(3);
    EXPECT_EQ(View("3")->PopupUiView.Get(), nullptr);
    View("3")->LookedAt();
    h.StepFrames(3);
    ASSERT_TRUE(View("3")->PopupUiView.Get() != nullptr);
    StartupHooks::UnSelectAllBuildings();
    h.StepFrames(3);
    EXPECT_EQ(View("3")->PopupUiView.Get(), nullptr);
    // One finish belongs to BuildingClick and was counted above. The other two come from the move
    // without a selection and from LookedAt, so a move that selects nothing still reports its end,
    // while clearing the selection reports none.
    EXPECT_EQ(finished, 3);
    JumpTargets::CityCameraMoveFinishEvent.Remove(token);
}

// The spacing is measured, not read from a setting: the clock advances in small steps, the moment
// each button first reaches full size is noted, and neighbouring moments are subtracted.
TEST_F(CitySceneTest, AFreshMenuPopsItsButtonsInATenthOfASecondApart) {
    NewPlayer();
    OpenCity();
    h.Tap(PathOf("3"));
    h.Step();
    std::vector<BuildingPopupButton*> buttons;
    // The menu appears some frames after the tap, so the button list is rebuilt on each check and
    // stays empty while there is no menu. Timing starts only once buttons exist.
    ASSERT_TRUE(h.RunUntil(
        [&] {
            buttons = View("3")->PopupUiView ? Buttons("3") : std::vector<BuildingPopupButton*>();
            return !buttons.empty();
        },
        10));
    // The first time each button passes full size on its way to the overshoot.
    std::vector<double> grown(buttons.size(), -1);
    float peak = 0;
    const double start = h.Engine().Time();
    // One second: the last of up to six buttons starts 0.5 s in and takes 0.2 s.
    for (int frame = 0; frame < 200; ++frame) {
        // The step sets the precision of the measurement: a crossing is noticed up to 0.005 s
        // late. The tolerance of 0.011 below is just over two such steps; a coarser step here
        // would need a wider one.
        h.Step(0.005);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const float scale = buttons[i]->GetNode()->Rect().localScale.x;
            if (i == 0) peak = std::max(peak, scale);
            // -1 means not reached yet. Without that test the time would be overwritten in later
            // frames, because the scale stays above 1 on the way to the 1.2 overshoot and back.
            if (grown[i] < 0 && scale >= 1.0f) grown[i] = h.Engine().Time() - start;
        }
    }
    // Three buttons give at least two gaps to compare; with fewer the loop below would check
    // little or nothing.
    ASSERT_GE(buttons.size(), 3u);
    // Button 2 should reach full size 0.1 s after button 1, and so on. A button that never got
    // there still holds -1, which puts its gap far outside the tolerance and fails too.
    for (size_t i = 1; i < buttons.size(); ++i) EXPECT_NEAR(grown[i] - grown[i - 1], 0.1, 0.011) << i;
    EXPECT_NEAR(peak, 1.2f, 0.02f);
    for (BuildingPopupButton* button : buttons) EXPECT_FLOAT_EQ(button->GetNode()->Rect().localScale.x, 1.0f);
}

// The moving mode is followed from start to end: a long press enters it, taps on buildings that
// cannot swap leave it on, and a tap on a valid target sends the exchange and ends it.
TEST_F(CitySceneTest, LongPressStartsTheMovingModeAndATapOnAPlainSwaps) {
    NewPlayer();
    OpenCity();
    testsupport::LifecycleRecorder::Take();
    // A fixed building does nothing.
    h.Press(PathOf("0"));
    // The same 1.1 s hold on building 4 does start the mode below, so here it is the building, not
    // the length of the press, that prevents it.
    h.StepSeconds(1.1);
    h.Release(PathOf("0"));
    h.Step();
    EXPECT_FALSE(BuildingView::IsInMovingMode());

    h.Press(PathOf("4"));
    h.StepSeconds(1.1);
    h.Release(PathOf("4"));
    h.StepFrames(3);
    // The mode remembers the position that was pressed. It must still be set after the release,
    // because the swap target is chosen by a separate tap.
    ASSERT_EQ(BuildingView::MovingModeSelectBuildingPos, std::optional<std::string>("4"));
    EXPECT_TRUE(ui->Manager().PopupLayerViewCount() == 1) << "the moving overlay is open";
    // The moving building is lit steadily and the possible targets blink. Position 5 is a plain
    // and blinks as well, so a target need not have anything built on it.
    const std::vector<std::pair<std::string, std::string>> marks = {{"4", "BuildingHighLight"},
                                                                    {"2", "BuildingHighLightBlink"},
                                                                    {"3", "BuildingHighLightBlink"},
                                                                    {"5", "BuildingHighLightBlink"},
                                                                    {"6", "BuildingHighLightBlink"},
                                                                    {"0", "default"},
                                                                    {"1", "default"},
                                                                    {"7", "default"}};
    for (const auto& [id, look] : marks) EXPECT_EQ(Material(id), look) << "building " << id;

    // The moving building itself, the stronghold and the watch tower are no targets.
    Take();
    // Each of these taps must be silent as well as without effect: the log stays empty, with not
    // even a click sound, and the mode stays on for the real target.
    for (const char* id : {"4", "0", "1"}) {
        h.Tap(PathOf(id));
        h.Step();
    }
    EXPECT_EQ(Take(), Strings{});
    EXPECT_TRUE(BuildingView::IsInMovingMode());

    h.Tap(PathOf("5"));
    h.Step();
    EXPECT_EQ(Take(), (Strings{"sound CostButtonClick", "send exchange_building"}));
    // The mode ends with the tap itself; nothing here has waited for the server's answer yet.
    EXPECT_FALSE(BuildingView::IsInMovingMode());
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "exchange_building");
    // building_id1 is the building that was long-pressed and building_id2 the one tapped as the
    // target. The whole parameter object is compared, so an extra field would fail here too.
    EXPECT_EQ(requests[0].parameters,
              (Json{{"time", Now}, {"player_id", "p1"}, {"building_id1", "4"}, {"building_id2", "5"}}));
    // The swap replaces the views on both tiles, which takes some frames. The views are looked up
    // again by id afterwards, since one fetched before the swap may no longer be the one on
    // display.
    h.StepFrames(4);
    // Each tile respawned the building now standing on it; every look is restored.
    EXPECT_EQ(View("4")->GetNode()->Parent()->Name(), "Tile5");
    EXPECT_EQ(View("5")->GetNode()->Parent()->Name(), "Tile4");
    for (const char* id : {"2", "3", "6"}) EXPECT_EQ(Material(id), "default") << id;

    // With a Normal or Popup screen open a long press does nothing.
    ui->Open("BuildingDetailView");
    h.Press(PathOf("2"));
    h.StepSeconds(1.1);
    h.Release(PathOf("2"));
    h.Step();
    EXPECT_FALSE(BuildingView::IsInMovingMode());
}

TEST_F(CitySceneTest, AFarmCollectedFromItsMenuFliesThenShowsTheAmountAndFadesItsButton) {
    Json farm = testsupport::BuildingJson("2", B::Farm, 1, S::Idle, 0, 0, "", 0);
    // Last collected an hour ago, which is enough for a level 1 farm to be full. The amount shown
    // later, 100, is what this collect yields.
    farm["resource_collect_time"] = Now - 3600;
    farm["pos"] = "2";
    NewPlayer({farm});
    // One position for each of the tiles 0 to 7. The third pair puts tile 2 at the origin, where a
    // tap needs no camera move, so that three frames are enough for the menu to appear.
    OpenCity({{-1, 0}, {0, -2}, {0, 0}, {3, 0}, {1, 2}, {-2, 2}, {2, -2}, {0, 9}});
    BuildingView* view = View("2");
    ASSERT_TRUE(view->CollectButtonView() != nullptr) << "a full farm shows its collect button";
    // The node is kept because CollectButtonView becomes null once the bubble is given back, and
    // the last checks need to see that this very node has gone inactive.
    engine::Node* bubble = view->CollectButtonView()->GetNode();
    h.Tap(PathOf("2"));
    h.StepFrames(3);
    ASSERT_TRUE(view->PopupUiView.Get() != nullptr);
    BuildingPopupButton* collect = view->PopupUiView->PopupButtons.at(F::CollectFood);
    Take();
    // The handler is called directly, so the log and the step count can be read before any frame
    // has passed. What is checked next therefore happens within the click itself.
    collect->ButtonClick();
    EXPECT_EQ(Take(), (Strings{"sound NormalButtonClick", "send collect_building"}));
    EXPECT_EQ(std::count(stepsHeard.begin(), stepsHeard.end(), 25), 1) << "the icons fly";
    EXPECT_TRUE(bubble->ActiveInHierarchy()) << "the button stays while the icons fly";

    h.Step();
    engine::Node* number = bubble->Find("Number");
    EXPECT_TRUE(number->ActiveSelf());
    EXPECT_EQ(number->GetComponent<engine::Text>()->text, "100");
    auto* fade = bubble->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(fade != nullptr);
    h.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(fade->alpha, 1.0f) << "the fade waits 0.3 s";
    // About 0.55 s after the collect. With a fade that runs from 0.3 s to 0.8 s this is half-way,
    // (0.55 - 0.3) / 0.5 = 0.5, well inside the loose limits of 0.2 and 0.8. The last step takes
    // the time to about 0.9 s, past the end.
    h.StepSeconds(0.3);
    EXPECT_GT(fade->alpha, 0.2f);
    EXPECT_LT(fade->alpha, 0.8f);
    h.StepSeconds(0.35);
    EXPECT_FALSE(bubble->ActiveInHierarchy()) << "back in the pool after 0.8 s";
    EXPECT_EQ(view->CollectButtonView(), nullptr);
    // Checked last: waiting for the server steps frames for as long as the delivery takes.
    EXPECT_EQ(Received(1)[0].name, "collect_building");
}

TEST_F(CitySceneTest, ABubbleTapHidesItAtOnceAndAWatchTowerCollectShowsNoIconsNorAmount) {
    Json farm = BuildingAt("2", B::Farm, 1);
    farm["resource_collect_time"] = Now - 3600;
    Json tower = BuildingAt("1", B::WatchTower, 1);
    tower["resource_collect_time"] = Now - 3600;
    tower["last_collect_watch_tower_time"] = Now - 3600;
    NewPlayer({farm, tower});
    OpenCity({{-1, 0}, {0, -2}, {0, 0}, {3, 0}, {1, 2}, {-2, 2}, {2, -2}, {0, 9}});
    BuildingCollectButtonView* bubble = View("2")->CollectButtonView();
    ASSERT_TRUE(bubble != nullptr);
    // Kept before the click, since the bubble is detached from its building later on while its
    // node can still be inspected.
    engine::Node* node = bubble->GetNode();
    bubble->OnButtonClick();
    EXPECT_FALSE(node->ActiveSelf()) << "the tapped bubble goes at once";
    // Only the request is logged. The collect from the menu in the test above also logs a click
    // sound, which belongs to the menu's button.
    EXPECT_EQ(Take(), (Strings{"send collect_building"}));
    EXPECT_EQ(std::count(stepsHeard.begin(), stepsHeard.end(), 25), 1) << "the icons still fly";
    h.StepSeconds(1.0);
    EXPECT_EQ(View("2")->CollectButtonView(), nullptr);

    // The farm's collect has already left a 25 in this list; it has to go before the tower's
    // collect can be shown to add none.
    stepsHeard.clear();
    Listener()->BuildingPopUpBtnClick(F::CollectFood, "1", 0);
    EXPECT_EQ(Take(), (Strings{"send collect_building"}));
    bool amountShown = false;
    // An amount would be visible only for a short while, so each frame is looked at; a single
    // check after the wait could miss it. The button is fetched anew each time because it may be
    // absent or go away in between.
    for (int frame = 0; frame < 60; ++frame) {
        h.Step();
        if (BuildingCollectButtonView* button = View("1")->CollectButtonView())
            amountShown = amountShown || button->ResNumberText->GetNode()->ActiveSelf();
    }
    EXPECT_FALSE(amountShown);
    EXPECT_EQ(std::count(stepsHeard.begin(), stepsHeard.end(), 25), 0);
}

TEST_F(CitySceneTest, ACampWithAFullRosterOpensTheCapPopUpAndSendsNothing) {
    Json camp = testsupport::BuildingJson("6", B::TrainingCamp, 1, S::Idle, 0, 0, "", 0);
    camp["pos"] = "6";
    NewPlayer({camp});
    // Lowers the limit far enough for the roster to count as full, without having to fill it with
    // heroes. It is set after NewPlayer, which provides the user it changes.
    user->ExtraMaxHeroNum = -100;
    OpenCity();
    testsupport::LifecycleRecorder::Take();
    BuildingView::CollectButtonClickProcess(user, "6");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), (Strings{"HeroFullPopUpView"}));
    auto param = Param<HeroFullPopupViewParam>("HeroFullPopUpView");
    ASSERT_TRUE(param != nullptr);
    EXPECT_EQ(param->Type, HeroFullPopupType::CollectHero);
    // The cap is checked before anything goes out: no request is made, and the empty log that
    // follows rules out a sound as well.
    EXPECT_EQ(server->RequestCount(), 0u);
    EXPECT_EQ(Take(), Strings{});
}

// A camp collect shows the common mask until its heroes arrive; every other outcome hides it as well.
TEST_F(CitySceneTest, ACampCollectThatBringsNoHeroesHidesTheCommonMask) {
    // One way for a collect to end without heroes. The three cases stop at different points:
    // before sending, at an error status, and at a good status with no content.
    struct Case {
        const char* what;
        S state;     // an idle camp has nothing to collect
        int status;  // the server's reply status; 0 without heroes
        size_t sent;
    };
    for (const Case& c : {Case{"refused by its check", S::Idle, 0, 0}, Case{"refused by the server", S::Crafting, 7, 1},
                          Case{"answered without heroes", S::Crafting, 0, 1}}) {
        SCOPED_TRACE(c.what);
        // The work ended one second ago, so in the crafting cases there is something to collect
        // and the request is really sent. In the idle case the same times change nothing.
        Json camp = testsupport::BuildingJson("6", B::TrainingCamp, 1, c.state, Now - 600, Now - 1, "h1", 1);
        camp["pos"] = "6";
        NewPlayer({camp});
        // "h1" is a trained plan, so the camp trains heroes rather than researching.
        user->HeroProductionPlans.emplace()["h1"] = 1;
        server->Reply("collect_building", Json{{"status", c.status}});
        // The scene stays open from one case to the next and is opened only in the first, while
        // the player is created afresh each time so that the previous collect leaves no trace in
        // the data.
        if (!h.Engine().GetScene("City")) OpenCity();
        engine::Node* mask = ui->Manager().CommonMaskTemplate->GetNode();
        // The server keeps counting across the cases, so expectations are relative to this number.
        // In the third case, for example, one request has been made before, and the total must
        // become 2.
        const size_t before = server->RequestCount();
        BuildingView::CollectButtonClickProcess(user, "6");
        // A request on its way must have the mask up. Where nothing is sent the mask may already
        // be hidden again, so either state is accepted.
        EXPECT_TRUE(mask->ActiveSelf() || c.sent == 0);
        // The argument is the total number of requests to wait for, not the number added by this
        // case.
        if (c.sent) Received(before + c.sent);
        // The reply comes back on the network thread: wait in real time, not in frames.
        ASSERT_TRUE(h.RunUntilExternal([&] { return !mask->ActiveSelf(); }, std::chrono::seconds(10)));
        EXPECT_EQ(server->RequestCount(), before + c.sent);
    }
}

// The listener is called directly with function, building id and price, so no menu has to be open.
// For a skip the price picks the route with 20 gems held: 30 is too much, 10 asks for
// confirmation, 0 goes through at once.
TEST_F(CitySceneTest, TheDispatcherTurnsMenuFunctionsIntoScreensAndCommands) {
    Json farm = testsupport::BuildingJson("2", B::Farm, 1, S::Upgrading, Now - 10, Now + 590, "", 0);
    farm["resource_collect_time"] = Now;
    farm["pos"] = "2";
    NewPlayer({farm});
    OpenCity();
    testsupport::LifecycleRecorder::Take();
    BuildingActionListener* listener = Listener();
    ASSERT_TRUE(listener != nullptr);

    // Above the gems held (20): the shortage dialogue, nothing else.
    listener->BuildingPopUpBtnClick(F::Skip, "2", 30);
    h.StepFrames(3);
    EXPECT_EQ(Opened(), (Strings{"CommonDialogue"}));
    // Within them: the confirmation prices the skip itself.
    listener->BuildingPopUpBtnClick(F::Skip, "2", 10);
    h.StepFrames(3);
    EXPECT_EQ(Opened(), (Strings{"BuildingConfirmCostGemView"}));
    auto confirm = Param<ConfirmCostGemViewParam>("BuildingConfirmCostGemView");
    ASSERT_TRUE(confirm != nullptr);
    EXPECT_EQ(confirm->UseView, UseView::Building);
    EXPECT_EQ(confirm->BuildingId, "2");
    EXPECT_EQ(confirm->WantedType, WantedType::None);
    // The 10 passed in only chose the route and is not handed on; the parameter's cost stays at 0.
    EXPECT_EQ(confirm->CostGem, 0);

    listener->BuildingPopUpBtnClick(F::Enter, "1", 0);
    listener->BuildingPopUpBtnClick(F::TrainTroop, "6", 0);
    // Both screens are requested before any frame is stepped, and the log below lists them in the
    // order of the calls.
    h.StepFrames(3);
    EXPECT_EQ(Opened(), (Strings{"BuildingWatchTowerView", "HeroListPage"}));
    EXPECT_EQ(std::any_cast<std::string>(ui->Screen("BuildingWatchTowerView")->LastParam), "1");
    EXPECT_EQ(std::any_cast<HeroListPageType>(ui->Screen("HeroListPage")->LastParam), HeroListPageType::Troop);
    // The value 11 has no branch in the dispatcher. A try block is used because the name of the
    // offending parameter is checked too; the line after the call is reached only if nothing was
    // thrown.
    try {
        listener->BuildingPopUpBtnClick(static_cast<F>(11), "2", 0);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName, "funcEnum");
    }

    // Priced 0: "skip_task" at once.
    Take();
    // Placed after the priced skips because it ends the upgrade, which leaves the farm with
    // nothing to skip.
    listener->BuildingPopUpBtnClick(F::Skip, "2", 0);
    // The skip finishes the upgrade at once, so the finished-build sound comes first.
    EXPECT_EQ(Take(), (Strings{"sound Built", "send skip_task"}));
    EXPECT_EQ(Received(1)[0].name, "skip_task");

    // Shortages: food opens its pop-up with the task type, gems nothing.
    AbstractUserCommand::NotEnoughResourceAction.Invoke(PlayerResourceEnum::Gem, 5, GdsEnumTaskType::UpgradeBuilding);
    // Both shortages are raised before the frames are stepped, so the single screen in the log
    // shows that food opened its pop-up and that gems added none.
    AbstractUserCommand::NotEnoughResourceAction.Invoke(PlayerResourceEnum::Food, 50, GdsEnumTaskType::UpgradeBuilding);
    h.StepFrames(3);
    EXPECT_EQ(Opened(), (Strings{"NotEnoughResourcesForFoodOrIronView"}));
    auto shortage = Param<NotEnoughResourcesForFoodOrIronViewParam>("NotEnoughResourcesForFoodOrIronView");
    ASSERT_TRUE(shortage != nullptr);
    EXPECT_EQ(shortage->NeedValue, 50);
    EXPECT_EQ(shortage->TaskType, GdsEnumTaskType::UpgradeBuilding);
}

TEST_F(CitySceneTest, AFinishedUpgradePlaysBuiltAndShowsTheEffectForThreeSeconds) {
    Json farm = testsupport::BuildingJson("2", B::Farm, 1, S::Upgrading, Now - 600, Now, "", 0);
    // Collected just now, so no harvest is waiting that could mix with what the finished upgrade
    // does.
    farm["resource_collect_time"] = Now;
    farm["pos"] = "2";
    NewPlayer({farm});
    OpenCity();
    engine::Node* root = h.Engine().GetScene("City")->RootNodes()[0]->Find("BuildingRoot");
    ASSERT_TRUE(h.RunUntil([&] { return true; }, 2));
    Take();
    // Running the command locally is enough to reach the dispatcher: the sound, the step and the
    // effect are all there before a frame is stepped or the server has answered.
    std::make_shared<BuildingWorkCompleteCommand>(Now, user, "2")->Execute();
    EXPECT_EQ(Take(), (Strings{"sound Built"}));
    EXPECT_EQ(std::count(stepsHeard.begin(), stepsHeard.end(), 47), 1);
    EXPECT_EQ(root->ChildCount(), 1u);
    // The two waits bracket the duration: the effect is still there at 2.9 s and gone at 3.1 s.
    h.StepSeconds(2.9);
    EXPECT_EQ(root->ChildCount(), 1u);
    h.StepSeconds(0.2);
    EXPECT_EQ(root->ChildCount(), 0u);
}

// The results the dispatcher shows for collects and finished work it hears of.
TEST_F(CitySceneTest, CollectAndWorkResultsOpenTheirScreensAndTheEffectOnlyForUpgrades) {
    NewPlayer();
    OpenCity();
    testsupport::LifecycleRecorder::Take();
    engine::Node* root = h.Engine().GetScene("City")->RootNodes()[0]->Find("BuildingRoot");
    using Kind = AbstractCommand::CommandExecuteEnum;
    // Wraps a result the way a collect command reports it. The inner data differs by kind, a
    // shared list of ids for trained heroes and a shared id and count pair for a craft, so the
    // CollectType given must match what is passed.
    auto collected = [](CollectType type, const std::string& id, CommandChangeInfo data) {
        auto collect = std::make_shared<BuildingCollectData>();
        collect->CollectType = type;
        collect->BuildingId = id;
        collect->CollectData = std::move(data);
        return CommandChangeInfo(collect);
    };
    // Never executed. It only serves as the sender of the events raised by hand below, which lets
    // each outcome be tried without the server.
    auto command = std::make_shared<BuildingCollectCommand>(Now, user, "6", false);

    // Trained heroes: the mask goes and the list opens at the end of the frame, after the frame's views.
    ViewHelper::ShowCommonMask(true);
    AbstractCommand::ExecuteSuccessEvent.Invoke(
        *command, Kind::Response,
        collected(CollectType::CollectTrainHero, "6",
                  std::make_shared<std::vector<std::string>>(std::vector<std::string>{"h1", "h2"})));
    EXPECT_EQ(Opened(), Strings{}) << "not before the end of the frame";
    h.Step();
    EXPECT_FALSE(ui->Manager().CommonMaskTemplate->GetNode()->ActiveSelf()) << "hidden at the end of the frame";
    // The screen's own load takes a further frame.
    h.StepFrames(2);
    ASSERT_EQ(Opened(), (Strings{"ReceiveTrainHeroListView"}));
    EXPECT_EQ(std::any_cast<std::vector<std::string>>(ui->Screen("ReceiveTrainHeroListView")->LastParam),
              (std::vector<std::string>{"h1", "h2"}));

    // A craft collected locally opens its finish screen at once; the same data in a reply opens nothing.
    auto crafted = std::make_shared<std::pair<std::string, int32_t>>("sword", 2);
    // The reply is tried before the local result. In the opposite order the screen would already
    // be open and a second opening would be harder to tell apart.
    AbstractCommand::ExecuteSuccessEvent.Invoke(*command, Kind::Response,
                                                collected(CollectType::CollectCraftItem, "6", crafted));
    h.StepFrames(2);
    EXPECT_EQ(Opened(), Strings{});
    AbstractCommand::ExecuteSuccessEvent.Invoke(*command, Kind::LocalCheckSuccess,
                                                collected(CollectType::CollectCraftItem, "6", crafted));
    h.StepFrames(2);
    EXPECT_EQ(Opened(), (Strings{"ResearchOrCraftFinishView"}));
    auto finish = Param<ResearchOrCraftFinishViewParam>("ResearchOrCraftFinishView");
    ASSERT_TRUE(finish != nullptr);
    EXPECT_EQ(std::make_tuple(finish->CollectType, finish->Id, finish->Count),
              std::make_tuple(CollectType::CollectCraftItem, std::string("sword"), 2));

    // Finished work that was no upgrade shows no effect and plays nothing.
    auto complete = std::make_shared<BuildingWorkCompleteCommand>(Now, user, "6");
    Take();
    // The false in the info marks work that was not an upgrade. It is the counterpart of the
    // finished upgrade in the test above, which gives both a sound and an effect.
    AbstractCommand::ExecuteSuccessEvent.Invoke(
        *complete, Kind::LocalCheckSuccess, CommandChangeInfo(std::make_shared<BuildingWorkCompleteInfo>("6", false)));
    h.Step();
    EXPECT_EQ(Take(), Strings{});
    EXPECT_EQ(root->ChildCount(), 0u);
    EXPECT_EQ(std::count(stepsHeard.begin(), stepsHeard.end(), 47), 0);
}

TEST_F(CitySceneTest, AMenuShownAfreshKeepsItsCollectButtonUntilTheNextRefresh) {
    // A producing farm lists every function, yet has nothing to collect: it was collected just now. An ads
    // tower stands on tile 7.
    Json farm = testsupport::BuildingJson("2", B::Farm, 1, S::Producing, Now - 600, Now + 600, "", 0);
    farm["resource_collect_time"] = Now;
    farm["pos"] = "2";
    NewPlayer({farm, BuildingAt("7", B::AdsTower, 1)});
    // The last pair brings tile 7 close enough to be selected without a camera move, as tile 2 is
    // at the origin; the menu of the ads tower is expected three frames after LookedAt.
    OpenCity({{-1, 0}, {0, -2}, {0, 0}, {3, 0}, {1, 2}, {-2, 2}, {2, -2}, {0, 4}});
    I18N::Dictionary()["building_name_3"] = "Farm";
    I18N::Dictionary()["ui_free"] = "Free";
    I18N::Dictionary()["building_func_10"] = "Build";
    h.Tap(PathOf("2"));
    h.StepFrames(3);
    BuildingPopupUiView* popup = View("2")->PopupUiView.Get();
    ASSERT_TRUE(popup != nullptr);
    // The order counts. This is the full set of a menu just opened, with CollectFood present
    // although the farm has nothing to give yet.
    EXPECT_EQ(Functions("2"), (std::vector<F>{F::Upgrade, F::More, F::Skip, F::CollectFood, F::Build}));
    // Skip at price 0 reads "ui_free"; no other button has a badge; Build has a label and no icon.
    for (BuildingPopupButton* button : Buttons("2")) {
        const bool skip = button->Function() == F::Skip;
        EXPECT_EQ(button->NumberBadge->ActiveSelf(), skip);
        if (skip) {
            EXPECT_EQ(button->NumberText->text, "Free");
        }
        if (button->Function() == F::Build) {
            EXPECT_EQ(button->Label->text, "Build");
            EXPECT_EQ(button->Icon->sprite.address, "");
        } else {
            EXPECT_NE(button->Icon->sprite.address, "") << static_cast<int>(button->Function());
        }
    }
    // Valid positions run from 0 to one less than the number of shown buttons. With five of them,
    // -1 and 5 both give null instead of an error.
    EXPECT_TRUE(popup->GetNodeByIndex(0, "") != nullptr);
    EXPECT_EQ(popup->GetNodeByIndex(-1, ""), nullptr);
    EXPECT_EQ(popup->GetNodeByIndex(static_cast<int32_t>(Buttons("2").size()), ""), nullptr);

    // The next refresh without isShow drops the collect function.
    UserDataUpdateManager::Time = Now + 1;
    // Moving the clock on by one second is what makes the open menu refresh; the frames then let
    // it do so.
    h.StepFrames(3);
    EXPECT_EQ(Functions("2"), (std::vector<F>{F::Upgrade, F::More, F::Skip, F::Build}));

    // The ads tower's menu has no shadow and no name; the farm's has both.
    EXPECT_TRUE(popup->Shadow->ActiveSelf());
    EXPECT_NE(popup->NameText->text, "");
    // The farm's shadow and name are read before this line because looking at another building
    // clears the earlier selection and takes its menu away.
    View("7")->LookedAt();
    h.StepFrames(3);
    BuildingPopupUiView* ads = View("7")->PopupUiView.Get();
    ASSERT_TRUE(ads != nullptr);
    EXPECT_FALSE(ads->Shadow->ActiveSelf());
    EXPECT_EQ(ads->NameText->text, "");
}

// The tile and the lock signs listen only to the notices that concern them.
TEST_F(CitySceneTest, TileNoticesNameTheirBuildingInEveryShape) {
    // No city is opened: Concerns is asked directly on two tiles that stand in no scene, one
    // holding building 2 and one holding nothing.
    NewPlayer();
    TileModelView tile;
    tile.BuildingData = user->Buildings->at("2");
    TileModelView empty;
    using K = UserDataChangeTypeEnum;
    auto text = [](const char* id) { return CommandChangeInfo(std::make_shared<std::string>(id)); };
    // Each row is put to both tiles. tileHears is the answer of the tile with building 2; the
    // empty tile needs no column, since it must react to a reload alone. The row with the number 2
    // shows that data of a type not known to carry an id is ignored, not converted.
    const struct {
        const char* what;
        K kind;
        CommandChangeInfo info;
        bool tileHears;
    } cases[] = {
        {"a reload", K::Reload, CommandChangeInfo(), true},
        {"its id", K::BuildingChange, text("2"), true},
        {"another id", K::BuildingChange, text("3"), false},
        {"its id with a cost", K::BuildingChange,
         CommandChangeInfo(std::make_shared<BuildingBeginWorkInfo>("2", nullptr)), true},
        {"its id with a flag", K::BuildingChange,
         CommandChangeInfo(std::make_shared<BuildingWorkCompleteInfo>("2", true)), true},
        {"a swap holding it second", K::BuildingChange,
         CommandChangeInfo(std::make_shared<ExchangeBuildingInfo>("9", "2")), true},
        {"a swap of others", K::BuildingChange, CommandChangeInfo(std::make_shared<ExchangeBuildingInfo>("9", "8")),
         false},
        {"another kind", K::HeroChange, text("2"), false},
        {"another shape", K::BuildingChange, CommandChangeInfo(std::make_shared<int32_t>(2)), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tile.Concerns(c.kind, c.info), c.tileHears) << c.what;
        EXPECT_EQ(empty.Concerns(c.kind, c.info), c.kind == K::Reload) << c.what << " (no building)";
    }
}

TEST_F(CitySceneTest, TheSignOfTheHighestUnlockedAreaShowsWhereTheNextOneOpens) {
    NewPlayer();
    OpenCity();
    I18N::Dictionary()["cfg_tip_area_unlock"] = "opens at {0}";
    engine::Node* signs = h.Engine().GetScene("City")->RootNodes()[0]->CreateChild("LockAreas");
    // The parent stays inactive until the component has its list of signs, so that it first
    // becomes active with all three in place. Activating it earlier would start it with an empty
    // list.
    signs->SetActive(false);
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < 3; ++i) {
        nodes.push_back(signs->CreateChild("Sign" + std::to_string(i)));
        nodes.back()->CreateChild("Text")->AddComponent<engine::TextMesh>();
    }
    auto* view = signs->AddComponent<LockAreaView>();
    for (engine::Node* node : nodes) view->LockAreaNodes.emplace_back(node);
    signs->SetActive(true);
    h.StepFrames(2);
    // Reads the nodes anew at each call, so the same helper serves before and after every notice.
    // Comparing all three flags also catches a second sign left on.
    auto shown = [&] {
        std::vector<bool> active;
        for (engine::Node* node : nodes) active.push_back(node->ActiveSelf());
        return active;
    };
    // At the start the first sign alone is up, and the 3 in its text is the level at which the
    // next area opens. That is the level the stronghold is given below.
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(nodes[0]->GetComponentInChildren<engine::TextMesh>(true)->text, "opens at 3");

    // The stronghold reaches level 3: a notice naming another building changes nothing, one naming the
    // stronghold moves the sign, whose text keeps the last position found.
    user->Buildings->at("0")->Level = 3;
    // Changing the level raises no notice by itself. This one names building 2, so the sign must
    // stay although the new level is already in the data; only the notice for 0 makes it look
    // again.
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::BuildingChange,
                                                     CommandChangeInfo(std::make_shared<std::string>("2")));
    h.StepFrames(2);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::BuildingChange,
                                                     CommandChangeInfo(std::make_shared<std::string>("0")));
    h.StepFrames(2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(nodes[1]->GetComponentInChildren<engine::TextMesh>(true)->text, "opens at 3");
}

TEST_F(CitySceneTest, TwoRefreshesWhileTheTemplateLoadsLeaveOneViewOnTheTile) {
    NewPlayer();
    OpenCity();
    // Taken before the refreshes, as the view standing here now may be replaced while the tile
    // remains.
    engine::Node* tile = View("2")->GetNode()->Parent();
    // Holding the template keeps the first refresh unfinished, so the second one arrives while it
    // is still waiting. Without the hold the first could complete in the frames between and the
    // overlap would not occur.
    h.Hold("Building/Templates/Farm1");
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::Reload, CommandChangeInfo());
    h.StepFrames(2);
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::Reload, CommandChangeInfo());
    h.StepFrames(2);
    // Whatever the two refreshes are waiting for can now arrive, and the frames that follow give a
    // surplus view time to show up.
    h.Unhold("Building/Templates/Farm1");
    h.StepFrames(5);
    size_t views = 0;
    // Only active children with a BuildingView count, so other nodes on the tile and views that
    // have been switched off do not disturb the result.
    for (engine::Node* child : tile->Children())
        if (child->ActiveSelf() && child->GetComponent<BuildingView>()) ++views;
    EXPECT_EQ(views, 1u);
    // The view found by id must also be the one on this tile, not a leftover that is registered
    // but stands elsewhere.
    EXPECT_EQ(View("2")->GetNode()->Parent(), tile);
}

}  // namespace
}  // namespace citytest
