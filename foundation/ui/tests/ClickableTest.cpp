/*
 * Plays touches on a building through the camera's raycaster and counts the clicks and long
 * presses that Clickable reports through its static events. Each case in the table gets its own
 * fixture, which builds the scene, subscribes, and clears the static state when it goes. The
 * second test asks the static finger queries directly, adding touches one step at a time.
 */
#include <gtest/gtest.h>

#include "foundation/ui/Clickable.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Raycaster.h"
#include "testsupport/EngineHarness.h"

namespace {

// A building with a box collider in the middle of a 1080 x 1920 screen, seen by a camera that hits colliders.
struct ClickableFixture {
    testsupport::EngineHarness h;
    Clickable* building = nullptr;
    int clicks = 0;
    int longPresses = 0;
    const engine::Vector2 centre{540, 960};

    ClickableFixture() {
        // The screen size makes the touch point (540, 960) the exact middle, where the building at
        // the origin is seen.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        auto* scene = h.Engine().CreateScene("City");
        auto* cameraNode = scene->CreateRoot("Camera");
        cameraNode->Rect().SetLocalPosition({0, 0, -10});
        cameraNode->AddComponent<engine::Camera>();
        cameraNode->AddComponent<engine::Physics2DRaycaster>();
        auto* node = scene->CreateRoot("Building");
        node->AddComponent<engine::BoxCollider2D>()->size = {4, 4};
        building = node->AddComponent<Clickable>();
        // The event is shared by all clickables, so the comparison adds 1 for this building and 0
        // for another sender.
        Clickable::ClickEvent.Add([this](Clickable* c) { clicks += c == building; });
        Clickable::LongPressEvent.Add([this](Clickable* c) { longPresses += c == building; });
    }
    // The handlers capture this fixture, so they must leave the static events before it is
    // destroyed.
    ~ClickableFixture() { Clickable::ResetStaticFields(); }
    engine::Input& In() { return h.Engine().GetInput(); }
};

TEST(ClickableTest, TapsAndLongPressesByMovementAndHoldTime) {
    struct Case {
        const char* name;
        bool enableLongPress;
        float moveBy;  // pixels, while held
        double hold;   // seconds before the release
        int clicks;
        int longPresses;
    };
    // The movement limit lies between 15 and 16 pixels. Past it, neither a click nor a long press
    // comes, however long the finger stays down.
    const Case cases[] = {
        {"a tap that moves 15 pixels", false, 15, 0.1, 1, 0},   {"a tap that moves 16 pixels", false, 16, 0.1, 0, 0},
        {"held without long press", false, 0, 3.0, 1, 0},       {"a long press", true, 0, 1.05, 0, 1},
        {"released before the long press", true, 0, 0.5, 1, 0}, {"a long press that wanders", true, 16, 2.0, 0, 0},
    };
    for (const auto& c : cases) {
        ClickableFixture f;
        f.building->EnableLongPress = c.enableLongPress;
        f.In().InjectTouchDown(f.centre);
        f.h.Step();
        const engine::Vector2 moved{f.centre.x + c.moveBy, f.centre.y};
        f.In().InjectTouchMove(moved);
        f.h.StepSeconds(c.hold);
        f.In().InjectTouchUp(moved);
        f.h.Step();
        // Waiting on after the release exposes a long press that comes late: the case released at
        // 0.5 seconds runs to about 2 seconds in total, well beyond the 1.05 that suffices when
        // held.
        f.h.StepSeconds(1.5);
        EXPECT_EQ(f.clicks, c.clicks) << c.name;
        EXPECT_EQ(f.longPresses, c.longPresses) << c.name;
    }
}

TEST(ClickableTest, FingersOnTheScreenAreClearOfTheInterfaceUpToTwo) {
    ClickableFixture f;
    EXPECT_TRUE(Clickable::NotPointerOverUi()) << "no finger";
    f.In().InjectTouchDown(f.centre, 0);
    f.In().InjectTouchDown({100, 100}, 1);
    f.h.Step();
    EXPECT_TRUE(Clickable::IsTwoFingersHold());
    EXPECT_TRUE(Clickable::NotPointerOverUi());
    f.In().InjectTouchDown({200, 200}, 2);
    f.h.Step();
    EXPECT_FALSE(Clickable::NotPointerOverUi()) << "three fingers";
}

}  // namespace
