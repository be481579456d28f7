/*
 * Checks the geometry of the interface and the camera controls: canvas scaling, conversion between
 * screen, world and local points, group and sorting inheritance, and panning or zooming by call
 * and by touch. Build sets the screen and makes a scaled canvas with a centred box, whose corners
 * can be worked out by hand. Tests that later change the screen, scaler or camera settings call
 * ApplyScreen before they read the canvas again. The touch tests inject fingers and step once per
 * change, because gestures are read frame by frame.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TouchInputController.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tests/EngineTestHelpers.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "testsupport/EngineHarness.h"

namespace {

using engine::Vector2;
using engine::Vector3;

using enginetest::ExpectNear;

struct CanvasFixture : ::testing::Test {
    testsupport::EngineHarness h;
    // Uses the harness in its initialiser, so it must stay declared after `h`.
    engine::Scene* scene = h.Engine().CreateScene("Main");
    engine::Canvas* canvas = nullptr;
    engine::Node* box = nullptr;

    // A canvas scaled to a 1080 by 1920 reference, with a 400 by 200 box at its centre.
    void Build(int screenW, int screenH) {
        h.Engine().GetApplication().SetScreenSize(screenW, screenH);
        auto* root = scene->CreateRoot("Canvas");
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        canvas = root->AddComponent<engine::Canvas>();
        box = root->CreateChild("Box");
        box->Rect().sizeDelta = {400, 200};
    }
};

TEST_F(CanvasFixture, OverlayCanvasScalesToTheReferenceAndConvertsScreenPoints) {
    Build(540, 960);
    // Both axes give the same ratio, 540/1080 and 960/1920, so the factor is 0.5 however width and
    // height are weighted. The box then covers 200 by 100 pixels around the centre (270, 480),
    // from 170 to 370 across and 430 to 530 up.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->GetNode()->Rect().GetRect().Size(), (Vector2{1080, 1920}));
    auto corners = box->Rect().GetWorldCorners();
    ExpectNear(corners[0], {170, 430, 0}, "bottom-left");
    ExpectNear(corners[1], {170, 530, 0}, "top-left");
    ExpectNear(corners[2], {370, 530, 0}, "top-right");
    ExpectNear(corners[3], {370, 430, 0}, "bottom-right");

    Vector2 local;
    // An overlay canvas has no camera, so null is passed. The point lies (30, 20) pixels from the
    // box's centre, and dividing by the scale of 0.5 gives (60, 40) in local units.
    ASSERT_TRUE(
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(box->Rect(), {300, 500}, nullptr, local));
    EXPECT_NEAR(local.x, 60, 1e-3);
    EXPECT_NEAR(local.y, 40, 1e-3);
    Vector2 back = engine::RectTransformUtility::WorldToScreenPoint(nullptr, box->Rect().TransformPoint({60, 40, 0}));
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, 500, 1e-3);
    // This is exactly the bottom-right corner, so edges count as inside; one pixel further right
    // is outside.
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(box->Rect(), {370, 430}, nullptr));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(box->Rect(), {371, 430}, nullptr));

    // Matching the height on a wider screen scales by the height alone.
    h.Engine().GetApplication().SetScreenSize(2160, 960);
    // The width alone would give a factor of 2 and the height gives 0.5. With the match at 1 only
    // the height counts, and the canvas becomes 2160/0.5 = 4320 units wide.
    canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1;
    canvas->ApplyScreen();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->GetNode()->Rect().GetRect().Size(), (Vector2{4320, 1920}));
}

TEST_F(CanvasFixture, CameraCanvasFacesItsCameraAndRoundTripsThroughIt) {
    Build(1080, 1920);
    auto* camNode = scene->CreateRoot("Camera");
    camNode->Rect().SetLocalPosition({0, 0, -10});
    auto* cam = camNode->AddComponent<engine::Camera>();
    // Half the view is 9.6 units high, so 19.2 units span 1920 pixels and one pixel is 0.01 units.
    // The camera at z -10 with a plane distance of 5 puts the canvas at z -5.
    cam->orthographicSize = 9.6f;
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 5;
    canvas->ApplyScreen();
    ExpectNear(canvas->GetNode()->Rect().Position(), {0, 0, -5}, "in front of the camera");
    ExpectNear(box->Rect().GetWorldCorners()[2], {2, 1, -5}, "top-right: 200 by 100 pixels at 0.01 units each");
    EXPECT_EQ(canvas->EventCamera(), cam);

    Vector2 local;
    // The canvas scale is 1 here, so the local point is simply the pixel offset from the screen
    // centre: (640, 1000) minus (540, 960).
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(box->Rect(), {640, 1000}, cam, local));
    EXPECT_NEAR(local.x, 100, 1e-2);
    EXPECT_NEAR(local.y, 40, 1e-2);
    Vector2 back = engine::RectTransformUtility::WorldToScreenPoint(cam, box->Rect().TransformPoint({100, 40, 0}));
    EXPECT_NEAR(back.x, 640, 1e-2);
    EXPECT_NEAR(back.y, 1000, 1e-2);
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {5.4f, 9.6f, 0}, "viewport corner");

    cam->orthographic = false;
    cam->fieldOfView = 90;
    // At 90 degrees half the view height equals the distance. The point is 2 units ahead of the
    // camera, so an offset of 1 is half of 960 pixels, which gives (1020, 1440), with the distance
    // as the third value.
    ExpectNear(cam->WorldToScreenPoint({1.0f, 1.0f, -8}), {540 + 1.0f / 2 * 960, 960 + 1.0f / 2 * 960, 2},
               "perspective: half the screen height spans the distance");
}

TEST_F(CanvasFixture, GroupsCombineUpToOneThatIgnoresItsParentsAndSortingFollowsTheRoot) {
    Build(1080, 1920);
    auto* outer = canvas->GetNode()->AddComponent<engine::CanvasGroup>();
    outer->alpha = 0.5f;
    outer->blocksRaycasts = false;
    auto* inner = box->AddComponent<engine::CanvasGroup>();
    inner->alpha = 0.5f;
    auto* leaf = box->CreateChild("Leaf");
    // Alpha multiplies up the chain, 0.5 times 0.5, while a single group that does not block is
    // enough to let touches through.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaAt(leaf), 0.25f);
    EXPECT_FALSE(engine::CanvasGroup::BlocksRaycastsAt(leaf));
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaAt(leaf), 0.5f);
    EXPECT_TRUE(engine::CanvasGroup::BlocksRaycastsAt(leaf));
    // With the inner group out of play its ignoreParentGroups no longer shields the leaf, so the
    // outer group decides again. Alpha would be 0.5 either way, which is why blocking is checked.
    inner->SetEnabled(false);
    EXPECT_FALSE(engine::CanvasGroup::BlocksRaycastsAt(leaf)) << "a disabled group says nothing";

    canvas->sortingOrder = 3;
    auto* nested = box->AddComponent<engine::Canvas>();
    EXPECT_EQ(engine::Canvas::Nearest(leaf), nested);
    EXPECT_FALSE(nested->IsRootCanvas());
    // A nested canvas uses the root's order, 3, until it overrides sorting; only then does its own
    // 7 count.
    EXPECT_EQ(nested->EffectiveSortingOrder(), 3);
    nested->overrideSorting = true;
    nested->sortingOrder = 7;
    EXPECT_EQ(nested->EffectiveSortingOrder(), 7);
}

TEST_F(CanvasFixture, TheTouchCameraPansAndZoomsWithinItsLimitsAndAnnouncesChanges) {
    auto* node = scene->CreateRoot("CityCamera");
    auto* cam = node->AddComponent<engine::Camera>();
    auto* touch = node->AddComponent<engine::TouchInputController>();
    touch->camZoomMin = 2;
    touch->camZoomMax = 8;
    int notices = 0;
    // The event is static and outlives this test, while the handler refers to the local `notices`.
    // ResetStaticFields at the end of the test therefore has to stay.
    engine::TouchInputController::CameraPositionOrSizeChanged.Add([&] { ++notices; });

    EXPECT_TRUE(touch->Zoom(10));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8);
    // True means the request was accepted, not that something changed: the size is already at the
    // limit of 8.
    EXPECT_TRUE(touch->SetZoom(8));
    EXPECT_EQ(notices, 1) << "no change, no notice";
    EXPECT_TRUE(touch->Pan({1, -2}));
    ExpectNear(node->Rect().Position(), {1, -2, 0}, "panned");
    touch->IsInputOnLockedArea = true;
    EXPECT_FALSE(touch->SetZoom(1));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8);
    touch->IsInputOnLockedArea = false;
    EXPECT_TRUE(touch->SetZoom(1));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2);
    // The three notices are the clamped zoom, the pan and the zoom down to 2. The refused call on
    // the locked area adds none.
    EXPECT_EQ(notices, 3);

    // Switched off, by itself or through the touch camera controller on the camera: fingers move nothing.
    auto* area = node->AddComponent<engine::TouchCameraController>();
    // Each component is switched off alone and on again before the next, so either one is shown to
    // block the fingers by itself.
    for (engine::Component* off : std::initializer_list<engine::Component*>{touch, area}) {
        off->SetEnabled(false);
        EXPECT_FALSE(touch->Pan({1, 0})) << off->TypeName();
        EXPECT_FALSE(touch->SetZoom(5)) << off->TypeName();
        off->SetEnabled(true);
    }
    ExpectNear(node->Rect().Position(), {1, -2, 0}, "not panned while off");
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2);
    EXPECT_TRUE(touch->Pan({1, 0}));
    engine::TouchInputController::ResetStaticFields();
}

TEST_F(CanvasFixture, HeldFingersDragPastTheThresholdAndPinchAndAResetEndsTheGesture) {
    Build(1000, 2000);
    auto* node = scene->CreateRoot("MapCamera");
    auto* cam = node->AddComponent<engine::Camera>();
    cam->orthographicSize = 10;  // 2000 pixels for 20 units: 100 pixels a unit
    auto* touch = node->AddComponent<engine::TouchInputController>();
    touch->camZoomMin = 1;
    touch->camZoomMax = 40;
    auto& input = h.Engine().GetInput();
    input.InjectTouchDown({500, 500});
    h.Step();
    input.InjectTouchMove({505, 500});
    h.Step();
    EXPECT_FALSE(touch->IsDragging()) << "inside the threshold";
    ExpectNear(node->Rect().Position(), {0, 0, 0}, "not moved");
    input.InjectTouchMove({700, 400});
    h.Step();
    EXPECT_TRUE(touch->IsDragging());
    // The map follows the finger: the camera moves the other way by the finger's travel since the last frame.
    ExpectNear(node->Rect().Position(), {-1.95f, 1, 0}, "dragged");
    // The finger stays down across the reset. Its next move of 100 pixels only sets a new starting
    // point; without the reset it would have shifted the camera by a whole unit.
    touch->ResetTouchState();
    EXPECT_FALSE(touch->IsDragging());
    input.InjectTouchMove({800, 400});
    h.Step();
    ExpectNear(node->Rect().Position(), {-1.95f, 1, 0}, "a reset starts over from where the finger is");
    input.InjectTouchUp({800, 400});
    h.Step();
    // Two fingers: twice their distance halves the size.
    input.InjectTouchDown({400, 1000}, 0);
    input.InjectTouchDown({600, 1000}, 1);
    h.Step();
    // The fingers go from 200 to 400 pixels apart, so the size becomes 10 * 200 / 400 = 5, well
    // within the limits of 1 and 40.
    input.InjectTouchMove({300, 1000}, 0);
    input.InjectTouchMove({700, 1000}, 1);
    h.Step();
    EXPECT_TRUE(touch->IsPinching());
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    input.InjectTouchUp({300, 1000}, 0);
    input.InjectTouchUp({700, 1000}, 1);
    h.Step();
    EXPECT_FALSE(touch->IsPinching());
    // A finger on the interface is not read.
    box->AddComponent<engine::Image>();
    const Vector3 before = node->Rect().Position();
    input.InjectTouchDown({500, 1000});
    h.Step();
    input.InjectTouchMove({600, 1000});
    h.Step();
    EXPECT_FALSE(touch->IsDragging());
    ExpectNear(node->Rect().Position(), before, "over the interface");
    input.InjectTouchUp({600, 1000});
    h.Step();
    engine::TouchInputController::ResetStaticFields();
}

}  // namespace
