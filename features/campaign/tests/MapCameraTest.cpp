// The map camera's scripted moves on the engine harness with its manual clock: a map scene whose camera
// carries the touch camera and touch input controllers, the province, HUD and titan events raised as their
// owners raise them, and the tutorial's two messages heard on the message table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/campaign/map/MapCamera.h"
#include "features/campaign/map/ProvinceView.h"
#include "features/coop/titan/TitanPositionOnMapView.h"
#include "features/hud/HudView.h"
#include "foundation/Messenger.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchInputController.h"
#include "testsupport/EngineHarness.h"
#include "ui/facade/JumpTargets.h"

namespace {

// Larger than the province zoom of about 10.67 that the default sizes give on the 1080x1920
// screen, so a focus has to shrink the view and the way back has to widen it again.
constexpr float kStartSize = 12.0f;
// No coordinate is zero, and z matters: the moves only take an x and a y, so every expected
// position repeats this z to show that it is kept.
const engine::Vector3 kStart{1, 2, -10};

class MapCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the listeners are added, because it also resets the Messenger and would
        // drop them if it ran later.
        ResetStatics();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        Messenger::AddListener<TutorialStepEventEnum>(
            TutorialStepEventName, Messenger::Callback<TutorialStepEventEnum>([this](TutorialStepEventEnum step) {
                // Both kinds of message go into one list as text, so a test can compare their
                // order as well as their content.
                messages.push_back("step " + std::to_string(static_cast<int32_t>(step)));
            }));
        Messenger::AddListener<std::string, TutorialGuideCondition>(
            TutorialGuideEvent, Messenger::Callback<std::string, TutorialGuideCondition>(
                                    [this](std::string trigger, TutorialGuideCondition condition) {
                                        // The " +" marks a condition that is set. An expected text
                                        // without it therefore also checks that the condition came
                                        // empty.
                                        messages.push_back("guide " + trigger + (condition ? " +" : ""));
                                    }));
        scene = h.Engine().CreateScene("Map");
        h.Engine().SetActiveScene("Map");
        engine::Node* node = scene->CreateRoot("MapCamera");
        node->Rect().SetPosition(kStart);
        camera = node->AddComponent<engine::Camera>();
        camera->orthographicSize = kStartSize;
        area = node->AddComponent<engine::TouchCameraController>();
        // With the margin of 2 taken off each side, the camera may stand at x from -18 to 18 and y
        // from -13 to 13. The expected end points in the move tests come from these numbers.
        area->boundaryMin = {-20, -15};
        area->boundaryMax = {20, 15};
        area->camOverdragMargin = 2;
        input = node->AddComponent<engine::TouchInputController>();
    }
    // The listeners capture this fixture, and a test may leave a node of its scene in
    // CurTitanTransform. Both live in static state, so they are cleared while the fixture and the
    // harness still exist.
    void TearDown() override { ResetStatics(); }
    static void ResetStatics() {
        MapCamera::ResetStaticFields();
        ProvinceView::ResetStaticFields();
        HudView::ResetStaticFields();
        TitanPositionOnMapView::ResetStaticFields();
        JumpTargets::Clear();
        Messenger::ResetStaticFields();
        engine::TouchInputController::ResetStaticFields();
    }

    // The map camera component, created and enabled with the scene's sizes.
    MapCamera* Script(float minWidth = 6, float minHeight = 8) {
        engine::Node* holder = scene->CreateRoot("CameraScript");
        // The holder stays inactive while the fields are filled, so the component is first enabled
        // with its camera and both minimum sizes already in place.
        holder->SetActive(false);
        auto* script = holder->AddComponent<MapCamera>();
        script->Camera = camera;
        script->MinWidthCameraSize = minWidth;
        script->MinHeightCameraSize = minHeight;
        holder->SetActive(true);
        return script;
    }
    engine::Vector3 Position() const { return camera->GetNode()->Rect().Position(); }
    void ExpectAt(engine::Vector3 expected, const std::string& what) const {
        const engine::Vector3 p = Position();
        EXPECT_NEAR(p.x, expected.x, 1e-4) << what;
        EXPECT_NEAR(p.y, expected.y, 1e-4) << what;
        EXPECT_NEAR(p.z, expected.z, 1e-4) << what;
    }
    // Whether the touch camera and the touch input controllers are on.
    std::pair<bool, bool> Controls() const { return {area->Enabled(), input->Enabled()}; }
    // Past the end of a move or zoom of 0.5 s.
    void AfterMove() { h.StepSeconds(0.5 + 2 * testsupport::EngineHarness::kFrame); }

    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
    engine::TouchCameraController* area = nullptr;
    engine::TouchInputController* input = nullptr;
    std::vector<std::string> messages;
};

TEST_F(MapCameraTest, TheProvinceZoomSizeKeepsTheMinimumHalfWidthOnEveryScreenShape) {
    struct Case {
        int32_t width;
        int32_t height;
        float minWidth;
        float minHeight;
        float size;
    };
    // The expected size is the larger of minHeight and minWidth / width * height. In the last case
    // both come to 8, so the tie is covered too.
    const Case cases[] = {
        {1080, 1920, 6, 8, 6.0f / 1080 * 1920},  // about 10.67: the width decides
        {1920, 1080, 6, 8, 8},                   // 3.375 is below the minimum height
        {1080, 1080, 8, 8, 8},
    };
    for (const Case& c : cases) {
        h.Engine().GetApplication().SetScreenSize(c.width, c.height);
        MapCamera* script = Script(c.minWidth, c.minHeight);
        EXPECT_NEAR(script->ProvinceZoomSize(), c.size, 1e-4) << c.width << "x" << c.height;
        // No event has been raised yet, so this is the position taken when the script was created.
        EXPECT_EQ(script->ReturnPosition(), kStart);
        h.Engine().Destroy(script->GetNode());
        h.Step();
    }
}

TEST_F(MapCameraTest, EnablingTellsTheTutorialAndAFocusOfTheFirstProvinceZoomsInThenAnnouncesIt) {
    engine::Node* titan = scene->CreateRoot("TitanSlot");
    TitanPositionOnMapView::CurTitanTransform = titan;
    MapCamera* script = Script();
    EXPECT_TRUE(messages.empty()) << "told at the next update";
    h.Step();
    EXPECT_EQ(messages, (std::vector<std::string>{"guide openMapScene", "step 8"}));
    messages.clear();
    h.Step();
    EXPECT_TRUE(messages.empty()) << "once per enabling";

    // The second number picks the tutorial case: 1 leads to step 9 after the move, while the same
    // event with 2 further down sends no step.
    ProvinceView::SeasonProvinceFocusEvent.Invoke(1, 1, {4, 5});
    EXPECT_FALSE(titan->ActiveSelf()) << "the titan marker hides during the focus";
    EXPECT_EQ(Controls(), std::make_pair(false, false));
    EXPECT_FALSE(input->Pan({1, 1})) << "a drag does not move the camera";
    EXPECT_EQ(script->ReturnPosition(), kStart);
    EXPECT_FLOAT_EQ(script->ReturnSize(), kStartSize);
    // Half of the 0.5 s move: x must lie strictly between 1 and 4, which rules out both a jump and
    // a late start.
    h.StepSeconds(0.25);
    EXPECT_GT(Position().x, kStart.x);
    EXPECT_LT(Position().x, 4.0f);
    EXPECT_TRUE(messages.empty()) << "the tutorial step follows the move";
    AfterMove();
    ExpectAt({4, 5, kStart.z}, "at the province's plots centre");
    EXPECT_NEAR(camera->orthographicSize, 6.0f / 1080 * 1920, 1e-4);
    EXPECT_EQ(messages, (std::vector<std::string>{"step 9"}));
    EXPECT_EQ(Controls(), std::make_pair(false, false)) << "the controls stay off while focused";

    // Back to the overview: the old place and size; the controls come back only when the zoom ends.
    HudView::HudModeChangeEvent.Invoke(true);
    h.StepFrames(2);
    ExpectAt({4, 5, kStart.z}, "entering the province mode moves nothing");
    // Only the value false starts the way back; true was just shown to leave the camera in place.
    HudView::HudModeChangeEvent.Invoke(false);
    h.StepSeconds(0.25);
    EXPECT_EQ(Controls(), std::make_pair(false, false));
    EXPECT_FALSE(titan->ActiveSelf());
    AfterMove();
    ExpectAt(kStart, "back where it stood");
    EXPECT_FLOAT_EQ(camera->orthographicSize, kStartSize);
    EXPECT_EQ(Controls(), std::make_pair(true, true));
    EXPECT_TRUE(titan->ActiveSelf());

    // Another province: no tutorial step.
    messages.clear();
    ProvinceView::SeasonProvinceFocusEvent.Invoke(1, 2, {-3, 0});
    AfterMove();
    ExpectAt({-3, 0, kStart.z}, "second province");
    EXPECT_TRUE(messages.empty());
}

TEST_F(MapCameraTest, ACameraHiddenBeforeItsFirstUpdateTellsTheTutorialNothing) {
    MapCamera* script = Script();
    // Hiding comes before any step of the clock, so the announcement is still pending and must be
    // cancelled. Showing the node again has to start a new one, which is heard after one step.
    script->GetNode()->SetActive(false);
    h.StepFrames(2);
    EXPECT_TRUE(messages.empty()) << "a map scene that loads hidden is not open";
    script->GetNode()->SetActive(true);
    h.Step();
    EXPECT_EQ(messages, (std::vector<std::string>{"guide openMapScene", "step 8"}));
}

TEST_F(MapCameraTest, AFocusDuringTheOverviewZoomStopsItWhereItIsAndTheControlsStayOff) {
    MapCamera* script = Script();
    ProvinceView::SeasonProvinceFocusEvent.Invoke(2, 1, {4, 5});
    AfterMove();
    HudView::HudModeChangeEvent.Invoke(false);
    // Stops at 0.2 s of the 0.5 s zoom out. The two assertions then make sure the size really is
    // between about 10.67 and 12, otherwise the checks after the second focus would prove nothing.
    h.StepSeconds(0.2);
    const float midway = camera->orthographicSize;
    ASSERT_GT(midway, script->ProvinceZoomSize() + 0.01f);
    ASSERT_LT(midway, kStartSize - 0.01f);

    ProvinceView::SeasonProvinceFocusEvent.Invoke(2, 2, {-4, -5});
    EXPECT_FLOAT_EQ(camera->orthographicSize, midway) << "killed without completing";
    // The return size is read from the camera at the moment of the focus, so it is now the
    // interrupted size and no longer 12.
    EXPECT_FLOAT_EQ(script->ReturnSize(), midway);
    // Longer than both the 0.3 s left of the stopped zoom and the full 0.5 s of the new one, so a
    // completion of either would have shown in the controls.
    h.StepSeconds(1);
    EXPECT_EQ(Controls(), std::make_pair(false, false)) << "the stopped zoom never turns the controls on";
    EXPECT_NEAR(camera->orthographicSize, script->ProvinceZoomSize(), 1e-4);
    ExpectAt({-4, -5, kStart.z}, "the second focus");
}

TEST_F(MapCameraTest, LeavingTheProvinceModeBeforeAnyFocusKeepsTheSizeAndTurnsTheControlsOn) {
    MapCamera* script = Script();
    // Switched off by hand, since controls that were on from the start could not show that the end
    // of the zoom turns them on.
    area->SetEnabled(false);
    input->SetEnabled(false);
    HudView::HudModeChangeEvent.Invoke(false);
    // With no focus before it, the return size equals the current size, so the zoom runs from 12
    // to 12 and still reaches its end.
    EXPECT_FLOAT_EQ(script->ReturnSize(), kStartSize);
    AfterMove();
    EXPECT_FLOAT_EQ(camera->orthographicSize, kStartSize);
    ExpectAt(kStart, "the return position is where the camera stood when created");
    EXPECT_EQ(Controls(), std::make_pair(true, true));
    EXPECT_TRUE(input->Pan({1, 0}));
}

TEST_F(MapCameraTest, GetLimitPosClampsIntoTheAreaInsideItsMargin) {
    MapCamera* script = Script();
    struct Case {
        engine::Vector2 point;
        engine::Vector2 limited;
    };
    // The four kinds of input are points beyond the low, high and mixed corners, a point inside
    // that passes unchanged, and one exactly on the limit.
    const Case cases[] = {
        {{-500, -500}, {-18, -13}}, {{500, 500}, {18, 13}}, {{500, -500}, {18, -13}},
        {{3, -4}, {3, -4}},         {{18, 13}, {18, 13}},
    };
    for (const Case& c : cases) {
        const engine::Vector2 limited = script->GetLimitPos(c.point);
        EXPECT_FLOAT_EQ(limited.x, c.limited.x) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(limited.y, c.limited.y) << c.point.x << "," << c.point.y;
    }
    // A margin wider than half the area empties the range: its lower end wins.
    area->camOverdragMargin = 25;
    const engine::Vector2 limited = script->GetLimitPos({-100, 100});
    EXPECT_FLOAT_EQ(limited.x, 5);
    EXPECT_FLOAT_EQ(limited.y, 10);
}

TEST_F(MapCameraTest, AProvinceMoveEndsOnTheLimitedPointAndAGoNowMoveLeavesTheTouchCameraOff) {
    for (bool goNow : {true, false}) {
        MapCamera* script = Script();
        // The first round leaves the camera at (18, 4), and the second script is created there.
        // Finding kStart as the return position afterwards shows that the move event saves the
        // place anew.
        camera->GetNode()->Rect().SetPosition(kStart);
        area->SetEnabled(false);
        input->SetEnabled(false);
        // Counters instead of flags, so a finish event raised twice would fail the test.
        int finished = 0, jumpFinished = 0;
        MapCamera::CameraMoveFinishEvent.Add([&] { ++finished; });
        JumpTargets::MapCameraMoveFinishEvent.Add([&] { ++jumpFinished; });

        ProvinceView::CameraMoveToProvinceEvent.Invoke({30, 4}, goNow);
        EXPECT_EQ(script->ReturnPosition(), kStart);
        h.StepSeconds(0.25);
        EXPECT_EQ(finished, 0);
        AfterMove();
        ExpectAt({18, 4, kStart.z}, "limited to the area");
        EXPECT_FLOAT_EQ(camera->orthographicSize, kStartSize) << "no zoom";
        // The touch input comes back in both rounds, the touch camera only when goNow is false.
        EXPECT_EQ(Controls(), std::make_pair(!goNow, true)) << goNow;
        EXPECT_EQ(finished, 1) << goNow;
        EXPECT_EQ(jumpFinished, 1) << "the deep links hear it; " << goNow;
        h.Engine().Destroy(script->GetNode());
        // The handlers refer to counters local to this round, so they must be gone before the next
        // round raises the events again.
        MapCamera::ResetStaticFields();
        JumpTargets::Clear();
        h.Step();
    }
}

TEST_F(MapCameraTest, TheTitanFocusMovesOntoTheMarkerWithTheControlsOffUntilItEnds) {
    MapCamera* script = Script();
    // SetUp has cleared CurTitanTransform, so there is no target and the controls must not be
    // touched.
    HudView::TitanFocusEvent.Invoke();
    AfterMove();
    ExpectAt(kStart, "no marker: nothing");
    EXPECT_EQ(Controls(), std::make_pair(true, true));

    engine::Node* titan = scene->CreateRoot("TitanSlot");
    // Beyond the area on x, so 40 becomes 18, while 6 is within range. The marker's z of 0 must
    // not replace the camera's -10.
    titan->Rect().SetPosition({40, 6, 0});
    TitanPositionOnMapView::CurTitanTransform = titan;
    HudView::TitanFocusEvent.Invoke();
    EXPECT_EQ(Controls(), std::make_pair(false, false));
    h.StepSeconds(0.25);
    EXPECT_EQ(Controls(), std::make_pair(false, false));
    AfterMove();
    ExpectAt({18, 6, kStart.z}, "onto the limited marker, its own z kept");
    EXPECT_EQ(Controls(), std::make_pair(true, true));
    EXPECT_EQ(script->ReturnPosition(), kStart) << "a titan move keeps the return position";

    // A disabled map camera hears none of the events.
    script->SetEnabled(false);
    ProvinceView::SeasonProvinceFocusEvent.Invoke(1, 1, {0, 0});
    ProvinceView::CameraMoveToProvinceEvent.Invoke({0, 0}, false);
    AfterMove();
    ExpectAt({18, 6, kStart.z}, "disabled");
    EXPECT_EQ(Controls(), std::make_pair(true, true));
}

}  // namespace
