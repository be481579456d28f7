/*
 * Exercises scene switching: which root is shown, which events are raised in which order, and what
 * the static state remembers. The fixture adds a controller and hidden roots for City, Map and
 * Battle, then has every hook and listener append a line to one shared trace. Tests switch scenes
 * and compare the whole trace, so a missing, extra or reordered event fails them. Scene state,
 * messenger listeners and start-up hooks are all static, so they are cleared on both sides of each
 * test.
 */
#include "startup/boot/SceneController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/messenger/NewMessenger.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "startup/boot/BootTypes.h"
#include "startup/boot/SceneRootObj.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

using Trace = std::vector<std::string>;

class SceneControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneController::ResetStaticFields();
        NewMessenger::ResetStaticFields();
        StartupHooks::Clear();
        h.Engine().CreateScene("Loading")->CreateRoot("Controllers")->AddComponent<SceneController>();
        for (SceneEnum s : {SceneEnum::City, SceneEnum::Map, SceneEnum::Battle}) roots.push_back(AddRoot(s));
        // Roots register when they start, which takes a frame; without this step the tests would
        // switch between scenes that have no root yet.
        h.Step();
        StartupHooks::BuildingModelViewUnSelectAll = [this] { trace.push_back("unselect"); };
        SceneController::BeforeSceneChangeEvent.Add(
            [this](SceneEnum s) { trace.push_back(std::string("before ") + SceneController::SceneName(s)); });
        SceneController::AfterSceneChangeEvent.Add([this] { trace.push_back("after"); });
        SceneController::ProvinceViewCameraEvent = [this] { trace.push_back("province camera"); };
        NewMessenger::AddListener("scene", [this](const BaseTriggerEventItem& item) {
            // The cast is to a reference, so an item of another type throws std::bad_cast instead
            // of being passed over.
            auto scene = dynamic_cast<const SceneChangeTriggerEventItem&>(item).SceneEnum;
            trace.push_back(std::string("trigger ") + SceneController::SceneName(scene));
        });
    }
    // The subscribers capture this fixture; left in the static events, they would be called after
    // it is destroyed.
    void TearDown() override {
        SceneController::ResetStaticFields();
        NewMessenger::ResetStaticFields();
        StartupHooks::Clear();
    }

    // A scene of that name with a root that registers when it starts.
    SceneRootObj* AddRoot(SceneEnum scene) {
        engine::Scene* s = h.Engine().GetScene(SceneController::SceneName(scene));
        // Reuses an existing scene, so a test can add a second root to City.
        if (!s) s = h.Engine().CreateScene(SceneController::SceneName(scene));
        auto* root =
            s->CreateRoot(std::string("Root") + SceneController::SceneName(scene))->AddComponent<SceneRootObj>();
        // Has to be set before the next frame, because the root registers itself under this value.
        root->SceneEnum = scene;
        return root;
    }
    // Which roots are shown, City, Map, Battle.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (SceneRootObj* r : roots) shown.push_back(r->GetNode()->ActiveSelf());
        return shown;
    }
    // Empties the trace as it returns it, so each comparison covers only the events since the last
    // call.
    Trace Take() { return std::exchange(trace, {}); }

    testsupport::EngineHarness h;
    std::vector<SceneRootObj*> roots;
    Trace trace;
};

TEST_F(SceneControllerTest, StartedRootsRegisterAndStayHiddenUntilASwitchShowsThem) {
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    SceneController::SwitchToScene(SceneEnum::Map);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(h.Engine().ActiveSceneName(), "Map");
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
    // The state starts at City, so the first switch records City as the last scene although no
    // switch to it was made.
    EXPECT_EQ(SceneController::LastScene, SceneEnum::City);
}

TEST_F(SceneControllerTest, TheProvinceCameraIsRaisedForMapAfterAnythingButBattle) {
    SceneController::SwitchToScene(SceneEnum::Map);
    EXPECT_EQ(Take(), (Trace{"unselect", "before Map", "province camera", "trigger Map", "after"}));
    SceneController::SwitchToScene(SceneEnum::Battle);
    EXPECT_EQ(Take(), (Trace{"unselect", "before Battle", "trigger Battle", "after"}));
    SceneController::SwitchToScene(SceneEnum::Map);
    // Coming from Battle, the same switch to Map lacks "province camera".
    EXPECT_EQ(Take(), (Trace{"unselect", "before Map", "trigger Map", "after"}));
}

TEST_F(SceneControllerTest, ASwitchToTheSceneShownRaisesTheEventsAgainAndLeavesNothingToGoBackTo) {
    SceneController::SwitchToScene(SceneEnum::Battle);
    SceneController::SwitchToScene(SceneEnum::City);
    // Drops the events of the two switches; from here the current scene is City and the last one
    // is Battle.
    Take();
    SceneController::BackToLastScene();
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Battle);
    EXPECT_EQ(Take(), (Trace{"unselect", "before Battle", "trigger Battle", "after"}));

    SceneController::SwitchToScene(SceneEnum::Battle);
    EXPECT_EQ(Take(), (Trace{"unselect", "before Battle", "trigger Battle", "after"}));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    // Switching from Battle to Battle makes the last scene equal to the current one, so going back
    // has no target and raises no event.
    EXPECT_EQ(SceneController::LastScene, SceneEnum::Battle);
    SceneController::BackToLastScene();
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneControllerTest, AThrowingSubscriberIsReportedSkipsTheLaterOnesAndTheSwitchGoesOn) {
    // Drops the fixture's own scene subscribers, which leaves just those added below. The
    // messenger listener and the unselect hook live elsewhere and stay, so "trigger Map" and
    // "unselect" still appear.
    SceneController::ResetStaticFields();
    SceneController::AfterSceneChangeEvent.Add([this] { trace.push_back("after"); });
    SceneController::BeforeSceneChangeEvent.Add([this](SceneEnum) { trace.push_back("first"); });
    SceneController::BeforeSceneChangeEvent.Add([](SceneEnum) { throw std::runtime_error("sound bank missing"); });
    SceneController::BeforeSceneChangeEvent.Add([this](SceneEnum) { trace.push_back("third"); });
    // The reset also forgot the registered roots, and they will not start a second time, so they
    // are added again by hand.
    for (SceneRootObj* r : roots) SceneController::Instance()->AddSceneRootObj(r->SceneEnum, r);
    StartupHooks::DataLogUtilityHandler = [this](const std::string& text, const std::string&, LogKind kind) {
        trace.push_back("reported " + text + (kind == LogKind::Exception ? " as exception" : ""));
    };

    SceneController::SwitchToScene(SceneEnum::Map);
    // "third" is missing because the throw ends that event's round of subscribers; the trigger and
    // the after event still follow. The province camera is absent because the reset cleared its
    // handler.
    EXPECT_EQ(Take(), (Trace{"unselect", "first", "reported sound bank missing as exception", "trigger Map", "after"}));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));

    // Without an analytics hook the text still reaches the error log.
    StartupHooks::DataLogUtilityHandler = nullptr;
    testsupport::LogCapture log;
    SceneController::SwitchToScene(SceneEnum::City);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sound bank missing"));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(SceneControllerTest, BattleKeepsTheScreenAwakeAndTheNextSwitchGivesSleepBackToTheDevice) {
    const engine::Application& app = h.Engine().GetApplication();
    SceneController::SwitchToScene(SceneEnum::Battle);
    EXPECT_EQ(app.SleepTimeout(), engine::Application::NeverSleep);
    SceneController::SwitchToScene(SceneEnum::Map);
    // Leaving Battle is enough to restore the setting; Map has no part in it beyond not being
    // Battle.
    EXPECT_EQ(app.SleepTimeout(), engine::Application::SystemSetting);
}

TEST_F(SceneControllerTest, ASecondRootForASceneHidesTheFirstAndTakesItsPlace) {
    SceneController::SwitchToScene(SceneEnum::City);
    SceneRootObj* second = AddRoot(SceneEnum::City);
    h.Step();
    // The first root is hidden even though City is the scene being shown.
    EXPECT_FALSE(roots[0]->GetNode()->ActiveSelf());
    EXPECT_EQ(SceneController::RootOf(SceneEnum::City), second);

    // A replaced root that is gone is skipped.
    h.Engine().DestroyImmediate(second->GetNode());
    SceneRootObj* third = AddRoot(SceneEnum::City);
    h.Step();
    EXPECT_EQ(SceneController::RootOf(SceneEnum::City), third);
    SceneController::SwitchToScene(SceneEnum::City);
    EXPECT_TRUE(third->GetNode()->ActiveSelf());
}

TEST_F(SceneControllerTest, TheNormalLayerTurnsTheCurrentScenesCamerasOnAndOff) {
    engine::Node* cameraNode = roots[1]->GetNode()->CreateChild("Camera");
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    // Only the Map root gets a camera, so the later checks can tell whether a call touched the
    // wrong scene.
    roots[1]->SceneCameras = {camera};
    SceneController::SwitchToScene(SceneEnum::Map);
    ASSERT_NE(SceneController::GetCurrentSceneCameras(), nullptr);
    EXPECT_EQ(SceneController::GetCurrentSceneCameras()->size(), 1u);

    SceneController::WhenNormalLayerViewChange(false);
    EXPECT_FALSE(camera->Enabled());
    SceneController::WhenNormalLayerViewChange(true);
    EXPECT_TRUE(camera->Enabled());
    // A root without cameras does nothing; a scene without a root has no cameras.
    SceneController::SwitchToScene(SceneEnum::City);
    SceneController::WhenNormalLayerViewChange(false);
    // No root was registered for Gve, so the camera list is a null pointer rather than an empty
    // list.
    SceneController::SwitchToScene(SceneEnum::Gve);
    EXPECT_EQ(SceneController::GetCurrentSceneCameras(), nullptr);
    SceneController::WhenNormalLayerViewChange(false);
    // The two calls with false were made while City and Gve were current, so Map's camera stays
    // on.
    EXPECT_TRUE(camera->Enabled());
}

TEST_F(SceneControllerTest, LoadingASceneAddsItBesideTheOthersAndEndsOnceItIsLoaded) {
    h.Content().Put("Scenes/Gve", R"({"format": "template/1", "roots": [{"name": "RootGve",
        "components": [{"type": "SceneRootObj", "fields": {"SceneEnum": 5}}]}]})");
    // The scene content names its component as the text "SceneRootObj", so the boot types are
    // registered before loading starts.
    RegisterBootTypes();
    int ends = 0;
    RoutineUtils::StartThrowingRoutine(SceneController::Instance(),
                                       SceneController::LoadingSceneRoutine(SceneEnum::Gve),
                                       [&](std::exception_ptr e) { ends += e ? 100 : 1; });
    // Starting the routine must not finish it on the spot; the end comes in a later frame.
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(h.RunUntil([&] { return ends > 0; }, 10));
    EXPECT_EQ(ends, 1);
    EXPECT_NE(h.Engine().GetScene("City"), nullptr);
    // The loaded root needs a frame to start and register before it can be looked up.
    h.Step();
    ASSERT_NE(SceneController::RootOf(SceneEnum::Gve), nullptr);
    // Loading alone does not show the scene: nothing has switched to Gve.
    EXPECT_FALSE(SceneController::RootOf(SceneEnum::Gve)->GetNode()->ActiveSelf());

    // A scene that is not in the catalogue fails the routine with the engine's reason.
    std::string error;
    RoutineUtils::StartThrowingRoutine(SceneController::Instance(),
                                       SceneController::LoadingSceneRoutine(SceneEnum::GVG), [&](std::exception_ptr e) {
                                           try {
                                               if (e) std::rethrow_exception(e);
                                               // The text doubles as the signal that the routine
                                               // has ended. An end without an error stores "none",
                                               // which stops the wait and then fails the prefix
                                               // check.
                                               error = "none";
                                           } catch (const std::exception& ex) {
                                               error = ex.what();
                                           }
                                       });
    ASSERT_TRUE(h.RunUntil([&] { return !error.empty(); }, 10));
    EXPECT_TRUE(error.starts_with("The scene GVG cannot be loaded: ")) << error;
}

TEST_F(SceneControllerTest, TheResetForgetsTheRootsTheEventsAndTheScenes) {
    SceneController::SwitchToScene(SceneEnum::Battle);
    Take();
    SceneController::ResetStaticFields();
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
    EXPECT_EQ(SceneController::LastScene, SceneEnum::City);
    EXPECT_EQ(SceneController::RootOf(SceneEnum::Battle), nullptr);
    SceneController::SwitchToScene(SceneEnum::Map);
    // Just the hook and the messenger listener are left, as neither belongs to the scene
    // controller; "before", "province camera" and "after" are gone with the reset.
    EXPECT_EQ(Take(), (Trace{"unselect", "trigger Map"}));
    // The Battle root was shown before the reset. A switch hides only roots it knows, so this one
    // stays active.
    EXPECT_TRUE(roots[2]->GetNode()->ActiveSelf()) << "no longer registered";
}

}  // namespace
