/*
 * Checks how a node's rectangle turns local position, angles, scale, anchors and pivot into world
 * values and back. The tests build small parent and child trees, set the values directly or
 * through setters, and compare with numbers worked out by hand. Results that pass through a
 * rotation are compared with a tolerance, plain rectangle sums exactly. The last test sends the
 * same values through a template and a copy.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "testsupport/EngineHarness.h"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

struct TransformFixture : ::testing::Test {
    testsupport::EngineHarness h;
    // Initialised from h, so it must stay declared below it.
    engine::Scene* scene = h.Engine().CreateScene("Main");
};

// Angles come back in positive form: -90 about z reads as 270, and two full turns of 720 read as
// 0.
TEST(Geometry, EulerAnglesReadBackInTheirRangeAndRotateZThenXThenY) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 0, -90}, {0, 0, 270}},
        {{10, 200, 0}, {10, 200, 0}},
        {{0, 0, 720}, {0, 0, 0}},
    };
    for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out, "euler round trip");
    // z first: (1,0,0) turned 90 about z is (0,1,0), then 90 about x gives (0,0,1).
    ExpectNear(Quaternion::Euler({90, 0, 90}) * Vector3{1, 0, 0}, {0, 0, 1}, "order z, x, y");
}

// The child's local (1, 0, 5) is doubled to (2, 0, 10), turned 90 degrees about z to (0, 2, 10)
// and moved by the parent's (10, 0, 0) to (10, 2, 10). Scales multiply per axis: 2 * 0.5, 2 * 3
// and 2 * 1.
TEST_F(TransformFixture, WorldValuesGoThroughTheParents) {
    auto* parent = scene->CreateRoot("P");
    parent->Rect().SetLocalPosition({10, 0, 0});
    parent->Rect().localEulerAngles = {0, 0, 90};
    parent->Rect().localScale = {2, 2, 2};
    auto* child = parent->CreateChild("C");
    child->Rect().SetLocalPosition({1, 0, 5});
    child->Rect().localEulerAngles = {0, 0, 30};
    child->Rect().localScale = {0.5f, 3, 1};

    ExpectNear(child->Rect().Position(), {10, 2, 10}, "position");
    ExpectNear(child->Rect().EulerAngles(), {0, 0, 120}, "rotation");
    ExpectNear(child->Rect().LossyScale(), {1, 6, 2}, "lossy scale");
    Vector3 world = child->Rect().TransformPoint({1, 1, 0});
    ExpectNear(child->Rect().InverseTransformPoint(world), {1, 1, 0}, "inverse of TransformPoint");

    // The same path backwards: the world origin lies at (-10, 0, 0) from the parent, turning back
    // by 90 degrees gives (0, 10, 0), and halving gives (0, 5, 0).
    child->Rect().SetPosition({0, 0, 0});
    ExpectNear(child->Rect().Position(), {0, 0, 0}, "set world position");
    ExpectNear(child->Rect().LocalPosition(), {0, 5, 0}, "local after set world position");
}

TEST_F(TransformFixture, ReparentingKeepsTheWorldPlacementOrTheLocalValues) {
    auto* a = scene->CreateRoot("A");
    a->Rect().SetLocalPosition({100, 0, 0});
    a->Rect().localScale = {2, 2, 1};
    auto* b = scene->CreateRoot("B");
    b->Rect().SetLocalPosition({0, 50, 0});
    b->Rect().localEulerAngles = {0, 0, 90};
    auto* n = a->CreateChild("N");
    n->Rect().SetLocalPosition({10, 0, 0});

    // N stands at 100 + 2 * 10 = 120 in the world. With true its local values are worked out anew
    // under B, where the position becomes (-50, -120, 0).
    n->SetParent(b, true);
    ExpectNear(n->Rect().Position(), {120, 0, 0}, "world position kept");
    ExpectNear(n->Rect().LossyScale(), {2, 2, 1}, "world scale kept");
    ExpectNear(n->Rect().Rotation() * Vector3{1, 0, 0}, {1, 0, 0}, "world rotation kept");

    Vector3 local = n->Rect().LocalPosition();
    // With false the local numbers are carried over untouched, whatever that does to the world
    // placement.
    n->SetParent(a, false);
    ExpectNear(n->Rect().LocalPosition(), local, "local values kept");
}

TEST_F(TransformFixture, RectangleFollowsAnchorsParentSizeDeltaAndPivot) {
    auto* parent = scene->CreateRoot("Panel");
    parent->Rect().sizeDelta = {400, 200};
    auto* child = parent->CreateChild("Fill");
    auto& r = child->Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {-20, -10};
    // The anchors span the whole parent, so sizeDelta is added to its size: 400 - 20 by 200 - 10.
    // With the pivot in the centre the rectangle starts at minus half of that, (-190, -95).
    EXPECT_EQ(r.GetRect(), (engine::Rect{-190, -95, 380, 190}));
    EXPECT_EQ(r.OffsetMin(), (Vector2{10, 5}));
    EXPECT_EQ(r.OffsetMax(), (Vector2{-10, -5}));

    r.SetOffsetMin({20, 0});
    r.SetOffsetMax({0, 0});
    EXPECT_EQ(r.GetRect().Size(), (Vector2{380, 200}));
    EXPECT_EQ(r.LocalPosition(), (Vector3{10, 0, 0})) << "the rectangle spans x 20..400 of the parent's 0..400";

    // The anchors already span 400, so a width of 100 needs a sizeDelta.x of 100 - 400 = -300.
    r.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(r.sizeDelta.x, -300);
    EXPECT_EQ(r.GetRect().width, 100);

    // Anchored at the parent's lower-left corner with a lower-left pivot.
    auto* corner = parent->CreateChild("Corner");
    auto& c = corner->Rect();
    c.anchorMin = c.anchorMax = c.pivot = {0, 0};
    c.anchoredPosition = {5, 5};
    // The parent's lower-left corner is at (-200, -100) from its centre pivot; adding (5, 5) gives
    // (-195, -95).
    EXPECT_EQ(c.LocalPosition(), (Vector3{-195, -95, 0}));
    // The reverse step: (0, 0) minus the corner at (-200, -100) is an anchoredPosition of (200,
    // 100), while z is kept apart in anchoredZ.
    c.SetLocalPosition({0, 0, 3});
    EXPECT_EQ(c.anchoredPosition, (Vector2{200, 100}));
    EXPECT_EQ(c.anchoredZ, 3);
    // At width 800 the corner moves to x = -400, and adding the kept 200 gives -200. The height is
    // unchanged, so y stays 0.
    parent->Rect().sizeDelta = {800, 200};
    EXPECT_EQ(c.LocalPosition(), (Vector3{-200, 0, 3})) << "anchoredPosition stays, the local position moves";

    // The corners run clockwise from the bottom left. Corner's sizeDelta was not set, so this also
    // relies on the default size of 100 by 100.
    auto corners = c.GetWorldCorners();
    ExpectNear(corners[0], {-200, 0, 3}, "bottom-left");
    ExpectNear(corners[1], {-200, 100, 3}, "top-left");
    ExpectNear(corners[2], {-100, 100, 3}, "top-right");
    ExpectNear(corners[3], {-100, 0, 3}, "bottom-right");
}

TEST_F(TransformFixture, TemplatesHoldThreeDimensionalValuesAndCopiesKeepThem) {
    auto t = engine::Template::Parse(R"({"format": "template/1", "root": {"name": "R",
        "rect": {"anchoredPosition": [1, 2, 3], "localScale": [2, 3, 4], "rotation": [10, 20, 30]}}})",
                                     "T");
    const auto& r = t->Root()->Rect();
    EXPECT_EQ(r.LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(r.localScale, (Vector3{2, 3, 4}));
    EXPECT_EQ(r.localEulerAngles, (Vector3{10, 20, 30}));
    auto* copy = h.Engine().Instantiate(*t, scene->CreateRoot("Holder"));
    // Equality looks at the values, not at the node they belong to: the two compare equal although
    // each has its own owner.
    EXPECT_TRUE(copy->Rect() == r);
    EXPECT_EQ(copy->Rect().Owner(), copy);

    // A list that is too short, one with a text in it and one that is too long are all refused;
    // none is padded or cut to fit.
    for (const char* bad : {R"({"rotation": [1, 2]})", R"({"localScale": [1, "x"]})", R"({"sizeDelta": [1, 2, 3]})"}) {
        std::string text = std::string(R"({"format": "template/1", "root": {"name": "R", "rect": )") + bad + "}}";
        EXPECT_THROW(engine::Template::Parse(text, "Bad"), FormatException) << bad;
    }
}

}  // namespace
