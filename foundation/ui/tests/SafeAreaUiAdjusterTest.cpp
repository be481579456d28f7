/*
 * Runs SafeAreaUiAdjuster on a child of a canvas and compares the fitted rectangle with
 * hand-computed canvas units. The engine harness is rebuilt for each case, but the adjuster's
 * special-phone flag is static and outlives it, so each case sets or resets the flag before the
 * adjuster is added and stepped. A second test leaves the canvas without a camera and expects the
 * child's size to stay as it was.
 */
#include <gtest/gtest.h>

#include "foundation/ui/SafeAreaUiAdjuster.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"
#include "testsupport/EngineHarness.h"

namespace {

struct SafeAreaCase {
    // Printed with a failed check, since all cases share one test body.
    const char* name;
    engine::RuntimePlatform platform;
    // Turns on the static special-phone flag for this case. The Android row sets it too, yet
    // expects the device's area, so there the flag must not win.
    bool special;
    engine::ScreenArea deviceArea;
    engine::Rect expected;  // width, height and local x, y of the fitted rectangle
};

// A 2560 x 1242 screen, a camera canvas that scales with a reference height of 1080.
TEST(SafeAreaUiAdjusterTest, CoversTheSafeAreaInCanvasUnits) {
    // Canvas units per screen pixel. The canvas is 1080 units high on 1242 pixels, so k is about
    // 0.87 and the full width of 2560 pixels becomes about 2226 units. Expected x and y are
    // offsets between centres: the area from y 20 with height 1200 has its centre at 620, one
    // pixel below the screen's 621, which gives y = -k.
    const float k = 1080.0f / 1242.0f;
    const SafeAreaCase cases[] = {
        {"desktop, the special phone", engine::RuntimePlatform::Desktop, true, {}, {k * 49, 0, k * 2454, 1080}},
        {"desktop after a soft reload", engine::RuntimePlatform::Desktop, false, {}, {0, 0, k * 2560, 1080}},
        {"phone, the device's area",
         engine::RuntimePlatform::Android,
         true,
         {80, 20, 2400, 1200},
         {k * (80 - 1280 + 1200), k * (20 - 621 + 600), k * 2400, k * 1200}},
    };
    for (const auto& c : cases) {
        testsupport::EngineHarness h;
        auto& app = h.Engine().GetApplication();
        app.SetScreenSize(2560, 1242);
        app.SetPlatform(c.platform);
        app.SetSafeArea(c.deviceArea);
        if (c.special) {
            SafeAreaUiAdjuster::UseSpecialPhoneSafeArea = true;
        } else {
            // The preceding case left the flag on; without this reset the full-screen row would
            // get the special phone's rectangle.
            SafeAreaUiAdjuster::ResetStaticFields();
        }
        auto* scene = h.Engine().CreateScene("Main");
        auto* camera = scene->CreateRoot("Camera")->AddComponent<engine::Camera>();
        auto* canvasNode = scene->CreateRoot("Canvas");
        auto* canvas = canvasNode->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
        auto* scaler = canvasNode->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        // A match of 1 scales by height alone, so the reference width of 1920 has no part in the
        // expected numbers.
        scaler->matchWidthOrHeight = 1;
        auto* safe = canvasNode->CreateChild("Safe");
        safe->AddComponent<SafeAreaUiAdjuster>();
        h.Step();

        const engine::Rect r = safe->Rect().GetRect();
        EXPECT_NEAR(r.width, c.expected.width, 1e-3) << c.name;
        EXPECT_NEAR(r.height, c.expected.height, 1e-3) << c.name;
        EXPECT_NEAR(safe->Rect().LocalPosition().x, c.expected.x, 1e-3) << c.name;
        EXPECT_NEAR(safe->Rect().LocalPosition().y, c.expected.y, 1e-3) << c.name;
    }
    SafeAreaUiAdjuster::ResetStaticFields();
}

TEST(SafeAreaUiAdjusterTest, WithoutACanvasCameraNothingChanges) {
    testsupport::EngineHarness h;
    h.Engine().GetApplication().SetScreenSize(2560, 1242);
    auto* canvasNode = h.Engine().CreateScene("Main")->CreateRoot("Canvas");
    canvasNode->AddComponent<engine::Canvas>();
    canvasNode->AddComponent<engine::CanvasScaler>();
    auto* safe = canvasNode->CreateChild("Safe");
    auto* adjuster = safe->AddComponent<SafeAreaUiAdjuster>();
    // Taken before the first frame, so a change made by the component's own start would show as
    // well as one made by the direct Adjust call.
    const engine::Vector2 before = safe->Rect().sizeDelta;
    h.Step();
    EXPECT_FALSE(adjuster->Adjust());
    EXPECT_EQ(safe->Rect().sizeDelta.x, before.x);
    EXPECT_EQ(safe->Rect().sizeDelta.y, before.y);
}

}  // namespace
