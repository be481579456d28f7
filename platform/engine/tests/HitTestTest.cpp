/*
 * Checks which node a screen point hits and where the resulting events go. The fixture sets up a
 * 1080 by 1920 screen and builds canvases, buttons and stretched images; tests then raycast
 * directly, or queue taps and drags that a Step dispatches. The cases cover sibling and canvas
 * order, clipping, drags that bubble to a scroll view, colliders seen through a camera, and
 * stencil masks.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tests/EngineTestHelpers.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Raycaster.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/StencilMask.h"
#include "platform/engine/ui/Mesh.h"
#include "testsupport/EngineHarness.h"

namespace {

using engine::Vector2;

using Recorder = enginetest::PointerRecorder;

struct HitFixture : ::testing::Test {
    // Must come before scene, which is created from it.
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    int clicks = 0;

    // Puts the screen centre at (540, 960), where an element with no offset on a full-screen
    // canvas lies.
    void SetUp() override { h.Engine().GetApplication().SetScreenSize(1080, 1920); }

    engine::Node* MakeCanvas(const std::string& name, int order = 0) {
        auto* root = scene->CreateRoot(name);
        root->AddComponent<engine::Canvas>()->sortingOrder = order;
        return root;
    }
    // The position is an offset from the parent's centre, so {0, 600} on a canvas lands at (540,
    // 1560). All buttons share one counter: it tells how many clicks arrived, not which button got
    // them.
    engine::Button* MakeButton(engine::Node* parent, const std::string& name, Vector2 at = {}) {
        auto* node = parent->CreateChild(name);
        node->Rect().sizeDelta = {200, 100};
        node->Rect().anchoredPosition = at;
        node->AddComponent<engine::Image>();
        auto* button = node->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        return button;
    }
    engine::Node* FullScreenImage(engine::Node* parent, const std::string& name) {
        auto* node = parent->CreateChild(name);
        node->Rect().anchorMin = {0, 0};
        node->Rect().anchorMax = {1, 1};
        // With the anchors on the parent's corners this is added to the parent's size, so zero
        // means the same size as the parent.
        node->Rect().sizeDelta = {0, 0};
        node->AddComponent<engine::Image>();
        return node;
    }
};

TEST_F(HitFixture, TapGoesThroughTheRaycasterAndNamesWhatBlocksIt) {
    auto* panel = MakeCanvas("Panel");
    MakeButton(panel, "Button");
    // Created after the button, and a later sibling lies in front.
    auto* mask = FullScreenImage(panel, "Mask");
    auto* group = mask->AddComponent<engine::CanvasGroup>();

    try {
        h.Tap("Panel/Button");
        // Reached only if Tap did not throw; FAIL also ends the test.
        FAIL() << "the mask is in front";
    } catch (const InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("hits Panel/Mask"), std::string::npos) << e.what();
    }
    // The mask stays in the scene but no longer takes hits.
    group->blocksRaycasts = false;
    h.Tap("Panel/Button");
    h.Step();
    EXPECT_EQ(clicks, 1);

    // The size becomes 1080 - 2000 = -920 by 1920 - 2000 = -80, so the rectangle covers nothing.
    mask->Rect().sizeDelta = {-2000, -2000};  // out of the way
    auto* off = panel->CreateChild("Off");
    // Placed well above the first button, so nothing else lies under the tapped point.
    MakeButton(off, "Hidden", {0, 600});
    off->SetActive(false);
    try {
        h.Tap("Panel/Off/Hidden");
        FAIL() << "a button under an inactive parent is not hit";
    } catch (const InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("hits nothing"), std::string::npos) << e.what();
    }
    // The step would deliver a queued tap; the unchanged count shows that the rejected one queued
    // nothing.
    h.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitFixture, FrontMostByCanvasOrderThenHierarchyAndEventsBubbleToTheHandler) {
    // Created first, so by hierarchy alone Low would be in front. Only the sort order makes High
    // win.
    auto* high = MakeCanvas("High", 2);
    auto* low = MakeCanvas("Low", 1);
    MakeButton(high, "A");
    MakeButton(low, "B");
    auto* label = high->Find("A")->CreateChild("Label");
    label->AddComponent<engine::Text>()->text = "Go";

    engine::PointerHit hit = h.Engine().GetInput().Raycast({540, 960});
    EXPECT_EQ(hit.node, label) << "the higher sort order wins over the later canvas; the label is in front of A";
    EXPECT_TRUE(hit.ui);
    h.TapAt({540, 960});
    h.Step();
    EXPECT_EQ(clicks, 1) << "the label's tap bubbles to its button";

    // The label no longer takes hits, and High drops below Low's order of 1, so B becomes the
    // front node at the same point.
    label->GetComponent<engine::Text>()->raycastTarget = false;
    high->GetComponent<engine::Canvas>()->sortingOrder = 0;
    EXPECT_EQ(h.Engine().GetInput().Raycast({540, 960}).node, low->Find("B"));
    h.TapAt({540, 960}, engine::PointerButton::Right);
    h.Step();
    EXPECT_EQ(clicks, 1) << "a button clicks with the primary button only";

    auto* clip = high->CreateChild("Clip");
    clip->Rect().sizeDelta = {100, 100};
    // Centres the clip at (540, 1560), since 960 + 600 = 1560.
    clip->Rect().anchoredPosition = {0, 600};
    clip->AddComponent<engine::RectMask2D>();
    auto* big = FullScreenImage(clip, "Big");
    big->Rect().sizeDelta = {800, 800};  // 900 by 900 around the 100 by 100 mask
    EXPECT_EQ(h.Engine().GetInput().Raycast({540, 1560}).node, big);
    // The point is 300 from the centre: inside Big's half width of 450 but beyond the mask's half
    // width of 50.
    EXPECT_EQ(h.Engine().GetInput().Raycast({840, 1560}).node, nullptr) << "outside the mask: clipped";
}

TEST_F(HitFixture, MovingPastTheThresholdMakesADragAndNoClick) {
    auto* panel = MakeCanvas("Panel");
    auto* view = FullScreenImage(panel, "View");
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* content = view->CreateChild("Content");
    content->Rect().sizeDelta = {1080, 4000};
    scroll->content = content;
    scroll->horizontal = false;
    // No clamping and no inertia, so the content moves by exactly the dragged distance.
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    MakeButton(content, "Item");

    // Four moves of 10 pixels each. The press starts on the button, yet once it is a drag there is
    // no click.
    h.Drag("Panel/View/Content/Item", {540, 960}, {540, 1000}, 4);
    h.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 40) << "the drag bubbled to the scroll view";

    auto* rec = content->Find("Item")->AddComponent<Recorder>();
    auto& in = h.Engine().GetInput();
    // The content has moved up by 40, so the item is now under y 1000.
    in.InjectTouchDown({540, 1000});
    in.InjectTouchMove({545, 1000});  // below the threshold
    h.Step();
    EXPECT_TRUE(in.IsPointerOverUI(0));
    EXPECT_FALSE(in.IsPointerOverUI(1));
    // The delta counts from the previous position, not from the press: 560 - 545 gives "drag 15",
    // not 20. The 20 pixels since the press are what start the drag.
    in.InjectTouchMove({560, 1000});
    in.InjectTouchUp({560, 1000});
    h.Step();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag 15", "up", "end"}));
    // The finger was lifted in this step, so the pointer no longer counts as over the UI.
    EXPECT_FALSE(in.IsPointerOverUI(0));
    EXPECT_EQ(clicks, 0);
}

TEST_F(HitFixture, CollidersAreHitThroughACameraWithTheirRaycaster) {
    auto* camNode = scene->CreateRoot("Camera");
    camNode->Rect().SetLocalPosition({0, 0, -10});
    camNode->AddComponent<engine::Camera>();  // orthographic size 5: 192 pixels per unit
    auto* board = scene->CreateRoot("Board");
    auto* box = board->CreateChild("Box");
    box->Rect().SetLocalPosition({2, 0, 0});
    auto* collider = box->AddComponent<engine::BoxCollider2D>();
    // The box is centred at 2 + 0.5, so it spans x 2.0 to 3.0: 2.9 is inside and 1.9 is not.
    collider->offset = {0.5f, 0};
    collider->size = {1, 1};
    auto* circle = board->CreateChild("Circle");
    circle->Rect().SetLocalPosition({-2, 0, 0});
    circle->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
    auto* rec = box->AddComponent<Recorder>();

    auto& in = h.Engine().GetInput();
    EXPECT_EQ(in.Raycast({540 + 2.9f * 192, 960}).node, nullptr) << "no camera sees colliders yet";
    // Colliders take part in the raycast only through a camera that carries this component.
    camNode->AddComponent<engine::Physics2DRaycaster>();
    // The last point is 0.4 left of and 0.4 above the circle's centre, about 0.57 away: inside the
    // bounding square but outside the radius of 0.5. The other circle point is only 0.4 away.
    struct Case {
        Vector2 screen;
        engine::Node* hit;
    } cases[] = {
        {{540 + 2.9f * 192, 960}, box},      // inside the offset box
        {{540 + 1.9f * 192, 960}, nullptr},  // left of it
        {{540 - 2.4f * 192, 960}, circle},
        {{540 - 2.4f * 192, 960 + 0.4f * 192}, nullptr},
    };
    for (const auto& c : cases) {
        auto hit = in.Raycast(c.screen);
        EXPECT_EQ(hit.node, c.hit) << c.screen.x << "," << c.screen.y;
        EXPECT_FALSE(hit.ui);
    }
    h.TapAt({540 + 2.9f * 192, 960});
    h.Step();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));
}

// A shade below a stencil mask drawn with NotEqual covers everything but the mask's rectangle: a tap in the
// hole reaches the button behind, one elsewhere is caught by the shade; a standard graphic below the mask is
// hit only inside it.
TEST_F(HitFixture, AnInvertedStencilImageCatchesTouchesEverywhereButInsideItsMask) {
    auto* panel = MakeCanvas("Panel");
    MakeButton(panel, "Behind", {0, 0});
    MakeButton(panel, "Other", {0, 600});
    auto* holeNode = panel->CreateChild("Hole");
    // The hole reaches 150 from the centre, so it covers Behind but not Other, which sits 600
    // above.
    holeNode->Rect().sizeDelta = {300, 300};
    holeNode->AddComponent<engine::Mask>();
    auto* shadeNode = holeNode->CreateChild("Shade");
    shadeNode->Rect().sizeDelta = {3000, 3000};
    auto* shade = shadeNode->AddComponent<engine::StencilImage>();
    shade->stencilComparison = engine::CompareFunction::NotEqual;
    auto* insideNode = holeNode->CreateChild("Inside");
    insideNode->Rect().sizeDelta = {3000, 3000};
    auto* inside = insideNode->AddComponent<engine::Image>();
    // It lies in front of the shade and would catch the touch in the hole, so it is kept out until
    // its own case.
    inside->raycastTarget = false;

    // Raycasts at the centre of the named node and returns the path of whatever is in front there,
    // which need not be that node.
    const auto hit = [&](const char* path) {
        engine::Node* node = engine::UiRaycaster::Raycast(h.Engine(), h.ScreenCentre(path)).node;
        return node ? node->Path() : std::string("nothing");
    };
    EXPECT_EQ(hit("Panel/Behind"), "Panel/Behind") << "the hole lets the touch through";
    EXPECT_EQ(hit("Panel/Other"), "Panel/Hole/Shade");
    h.Tap("Panel/Behind");
    h.Step();
    EXPECT_EQ(clicks, 1);

    // Now two children compete: Inside takes hits within the hole, and the shade everywhere
    // outside it.
    inside->raycastTarget = true;
    EXPECT_EQ(hit("Panel/Behind"), "Panel/Hole/Inside") << "the standard comparison draws inside";
    EXPECT_EQ(hit("Panel/Other"), "Panel/Hole/Shade") << "and nowhere else";

    engine::VertexHelper mesh;
    // The value is set by BuildMesh, so it stays Disabled until the first build even though the
    // comparison was chosen long before.
    EXPECT_EQ(shade->DrawnComparison(), engine::CompareFunction::Disabled);
    shade->BuildMesh(mesh);
    EXPECT_EQ(shade->DrawnComparison(), engine::CompareFunction::NotEqual);
    // Inside lies in front of the shade and is no longer clipped once the mask is off, so it would
    // take the hit checked below.
    inside->raycastTarget = false;
    holeNode->GetComponent<engine::Mask>()->SetEnabled(false);
    // Needed after disabling the mask, because only a rebuild updates the drawn comparison.
    shade->BuildMesh(mesh);
    EXPECT_EQ(shade->DrawnComparison(), engine::CompareFunction::Disabled) << "no mask, no stencil";
    EXPECT_EQ(hit("Panel/Behind"), "Panel/Hole/Shade") << "and it covers the whole screen";
}

}  // namespace
