/*
 * Checks the components that fit a scene to the screen: canvas reference size, aspect ratio,
 * camera size, sleep timeout and delayed activation. Each test builds a Screen, adds components to
 * its inactive node, fills in their fields and then calls Activate, which starts them and runs one
 * frame. Some components remove themselves or their node in the process, so pointers to them must
 * not be used after that.
 */
#include <gtest/gtest.h>

#include "foundation/ui/ScreenFitting.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Layout.h"
#include "testsupport/EngineHarness.h"

namespace {

// A scene with a camera on a screen of the given size; components go on an inactive node until Activate.
struct Screen {
    // Has to stay the first member: members are initialised in declaration order, and the scene,
    // camera and node below are all made through it.
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    engine::Camera* camera = scene->CreateRoot("Camera")->AddComponent<engine::Camera>();
    engine::Node* node = scene->CreateRoot("Setup");

    Screen(int width, int height) {
        h.Engine().GetApplication().SetScreenSize(width, height);
        node->SetActive(false);
    }
    // Components must be added and configured before this call, because activation is what lets
    // them start and read their fields.
    void Activate() {
        node->SetActive(true);
        h.Step();
    }
};

// The design ratio is 1080 / 1920 = 0.5625. A 1080 x 2400 screen is narrower (0.45), so the width
// stays 1080 and the height becomes 1080 * 2400 / 1080 = 2400. A 1200 x 1920 screen is wider
// (0.625), so the height stays 1920 and the width becomes 1200.
TEST(ScreenFittingTest, CanvasReferenceKeepsTheDesignWidthOrHeight) {
    struct Case {
        int width, height;
        engine::Vector2 reference;
    };
    for (const Case c :
         {Case{1080, 2400, {1080, 2400}}, Case{1200, 1920, {1200, 1920}}, Case{1080, 1920, {1080, 1920}}}) {
        Screen s(c.width, c.height);
        auto* scaler = s.scene->CreateRoot("Canvas")->AddComponent<engine::CanvasScaler>();
        auto* adjuster = s.node->AddComponent<CanvasAdjuster>();
        adjuster->CanvasScaler = scaler;
        adjuster->StandardWidth = 1080;
        adjuster->StandardHeight = 1920;
        s.Activate();
        EXPECT_EQ(scaler->referenceResolution.x, c.reference.x) << c.width << "x" << c.height;
        EXPECT_EQ(scaler->referenceResolution.y, c.reference.y) << c.width << "x" << c.height;
        EXPECT_EQ(s.node->GetComponent<CanvasAdjuster>(), nullptr) << "removes itself";
    }
}

// Width over height is clamped at both ends: 900 / 2100 = 0.43 rises to the lower bound, 1000 /
// 1000 = 1 drops to 0.75, and 1080 / 1920 = 0.5625 lies inside and passes unchanged.
TEST(ScreenFittingTest, AspectFitterIsClampedToTheRatioRange) {
    struct Case {
        int width, height;
        float ratio;
    };
    for (const Case c :
         {Case{900, 2100, 0.51282054f}, Case{1200, 1600, 0.75f}, Case{1000, 1000, 0.75f}, Case{1080, 1920, 0.5625f}}) {
        // Static state outlives a Screen, so it is reset before each case and once more after the
        // loop for the tests that follow.
        MinWidthHeightRateUiContainer::ResetStaticFields();
        Screen s(c.width, c.height);
        auto* fitter = s.node->AddComponent<engine::AspectRatioFitter>();
        s.node->AddComponent<MinWidthHeightRateUiContainer>();
        s.Activate();
        EXPECT_EQ(fitter->aspectMode, engine::AspectRatioFitter::AspectMode::FitInParent);
        EXPECT_FLOAT_EQ(fitter->aspectRatio, c.ratio) << c.width << "x" << c.height;
        EXPECT_EQ(s.node->GetComponent<MinWidthHeightRateUiContainer>(), nullptr);
    }
    MinWidthHeightRateUiContainer::ResetStaticFields();
}

TEST(ScreenFittingTest, CameraShowsAtLeastTheMinimumWorldSize) {
    Screen s(1080, 1920);
    auto* setter = s.node->AddComponent<SetMinCameraSize>();
    setter->MinHeightSize = 10;
    setter->MinWidthSize = 10;
    setter->Camera = s.camera;
    auto* perspective = s.scene->CreateRoot("Effects")->AddComponent<engine::Camera>();
    perspective->orthographic = false;
    // Sits on a child of the set-up node, so the single Activate call starts both setters.
    auto* effects = s.node->CreateChild("Effects")->AddComponent<SetMinCameraSize>();
    effects->MinHeightSize = 10;
    effects->MinWidthSize = 10;
    effects->Camera = perspective;
    effects->UsedForSkillEffectCamera = true;
    s.node->AddComponent<ScreenNeverSleep>();
    s.Activate();
    // The orthographic size is half the visible height. Showing 10 units of width at 1080 x 1920
    // takes a half height of 5 * 1920 / 1080 = 8.89, which also covers the minimum height, whose
    // half is only 5.
    EXPECT_NEAR(s.camera->orthographicSize, 5.0f * 1920 / 1080, 1e-4);
    // The same half height of 8.89, turned into a vertical angle at a distance of 20: 2 *
    // atan(8.89 / 20) is about 47.9 degrees. The factor 57.29578 converts radians to degrees.
    EXPECT_NEAR(perspective->fieldOfView, 2 * std::atan(8.888889f / 20) * 57.29578f, 1e-3);
    EXPECT_EQ(s.h.Engine().GetApplication().SleepTimeout(), engine::Application::NeverSleep);
}

TEST(ScreenFittingTest, DelayActiveNodesActivatesAndCanDestroyItsNode) {
    Screen s(1080, 1920);
    auto* a = s.scene->CreateRoot("A");
    auto* b = s.scene->CreateRoot("B");
    a->SetActive(false);
    b->SetActive(false);
    auto* delay = s.node->AddComponent<DelayActiveNodes>();
    delay->Nodes = {a, b};
    delay->DestroySelf = true;
    // The node is destroyed during the test, so it is watched through a reference that reads as
    // null afterwards; the raw pointer in s.node would dangle.
    engine::NodeRef self = s.node;
    s.Activate();
    s.h.Step();
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(self.Get(), nullptr);
}

}  // namespace
