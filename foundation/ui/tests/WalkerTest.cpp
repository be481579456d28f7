/*
 * Covers a figure that walks between path nodes, a component that shows its node after a delay,
 * and helpers that tell live, destroyed and null node references apart. The walker is tested first
 * through its pure direction function and then over 40 frames, with position and animator
 * parameter sampled after each frame and the samples examined at the end. The delay and reference
 * tests are independent of it and build their own engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/ui/Delay.h"
#include "foundation/ui/DummyObjectUtil.h"
#include "foundation/ui/Walker.h"
#include "platform/engine/Engine.h"
#include "testsupport/EngineHarness.h"

namespace {

// Directions run counter-clockwise from 0 at the right, each sector centred on a multiple of 45
// degrees. The lower edge belongs to the sector: 22.5 already gives 1, and 337.5 wraps round to 0.
// The target's z of 5 must not affect the result.
TEST(WalkerTest, EightDirectionsEachCoverFortyFiveDegrees) {
    struct Case {
        float degrees;
        int direction;
    };
    const Case cases[] = {{0, 0},   {22.4f, 0}, {22.5f, 1}, {45, 1},  {90, 2},     {135, 3},
                          {180, 4}, {225, 5},   {270, 6},   {315, 7}, {337.5f, 0}, {350, 0}};
    for (const auto& c : cases) {
        const float r = c.degrees * 3.14159265f / 180;
        EXPECT_EQ(Walker::WalkDirection({0, 0, 0}, {10 * std::cos(r), 10 * std::sin(r), 5}), c.direction) << c.degrees;
    }
}

TEST(WalkerTest, OnTwoNodesThatNameEachOtherItWalksBackAndForth) {
    testsupport::EngineHarness h;
    auto* scene = h.Engine().CreateScene("City");
    auto* a = scene->CreateRoot("A")->AddComponent<WalkerPathNode>();
    auto* b = scene->CreateRoot("B")->AddComponent<WalkerPathNode>();
    b->GetNode()->Rect().SetPosition({1, 0, 0});
    // The two nodes name each other, so the path never ends and the walker has to turn round at
    // each one.
    a->NextPathNodes = {b};
    b->NextPathNodes = {a};
    auto* figure = scene->CreateRoot("Figure");
    figure->SetActive(false);
    auto* animator = figure->AddComponent<engine::Animator>();
    // The parameter is declared on the controller under the same name that the walker is given
    // below, so its direction can be read back.
    animator->controller.parameters.push_back({"dir", engine::AnimatorParameterType::Int});
    auto* walker = figure->AddComponent<Walker>();
    walker->FirstPathNode = a;
    walker->Speed = 6;  // 10 frames a leg
    walker->Animator = animator;
    walker->AnimatorStateUpFlagName = "dir";
    figure->SetActive(true);

    std::vector<float> xs{figure->Rect().Position().x};
    std::vector<int> directions{animator->GetInteger("dir")};
    // A round trip takes about 24 frames, two legs of 10 and two stops of 2, so 40 frames include
    // a stop at each end.
    for (int frame = 0; frame < 40; ++frame) {
        h.Step();
        xs.push_back(figure->Rect().Position().x);
        directions.push_back(animator->GetInteger("dir"));
    }
    // Out to B, two frames on it, back to A, two frames on it.
    int atB = 0, atA = 0;
    for (size_t i = 1; i < xs.size(); ++i) {
        // Two neighbouring samples at the same node mean that the figure stood there for a frame
        // instead of turning at once. The bounds below check that it never overshoots either node.
        atB += std::fabs(xs[i] - 1) < 1e-5f && std::fabs(xs[i - 1] - 1) < 1e-5f;
        atA += std::fabs(xs[i]) < 1e-5f && std::fabs(xs[i - 1]) < 1e-5f;
        EXPECT_GE(xs[i], -1e-5f);
        EXPECT_LE(xs[i], 1 + 1e-5f);
    }
    EXPECT_GE(atB, 1);
    EXPECT_GE(atA, 1);
    // Direction 4 is 180 degrees, the way from B at x 1 to A at x 0.
    EXPECT_NE(std::find(directions.begin(), directions.end(), 4), directions.end()) << "walks left on the way back";
    EXPECT_EQ(directions.front(), 0) << "walks right first";
}

TEST(DelayTest, HidesItsNodeThenShowsItAfterTheDelay) {
    testsupport::EngineHarness h;
    auto* node = h.Engine().CreateScene("Main")->CreateRoot("Banner");
    node->AddComponent<Delay>()->delayTime = 0.5f;
    // The node is created active; the component hides it in this first frame and its countdown
    // goes on while the node is inactive.
    h.Step();
    EXPECT_FALSE(node->ActiveSelf());
    h.StepSeconds(0.4);
    EXPECT_FALSE(node->ActiveSelf());
    // Makes 0.6 s since the first frame, past the delay of 0.5 s; the check before it was at 0.4
    // s.
    h.StepSeconds(0.2);
    EXPECT_TRUE(node->ActiveSelf());
}

TEST(DummyObjectUtilTest, LiveDestroyedAndNullReferences) {
    testsupport::EngineHarness h;
    auto* scene = h.Engine().CreateScene("Main");
    // Three kinds of reference: to a live node, to a node destroyed below, and one never set. Only
    // the second counts as destroyed, but both it and the unset one count as null.
    engine::NodeRef live = scene->CreateRoot("Live");
    engine::NodeRef gone = scene->CreateRoot("Gone");
    engine::NodeRef none;
    h.Engine().DestroyImmediate(gone.Get());

    EXPECT_TRUE(DummyObjectUtil::IsDestroyed(gone));
    EXPECT_FALSE(DummyObjectUtil::IsDestroyed(none));
    EXPECT_FALSE(DummyObjectUtil::IsDestroyed(live));
    EXPECT_TRUE(DummyObjectUtil::IsPlinthNull(gone));
    EXPECT_TRUE(DummyObjectUtil::IsPlinthNull(none));
    EXPECT_EQ(DummyObjectUtil::AsPlinthNull(gone), nullptr);
    // Destroyed and unset entries are both dropped, and what remains are plain node pointers.
    EXPECT_EQ(DummyObjectUtil::NotPlinthNull(std::vector<engine::NodeRef>{gone, live, none}),
              (std::vector<engine::Node*>{live.Get()}));
    EXPECT_TRUE(DummyObjectUtil::TrulyEqual(none, engine::NodeRef()));
    EXPECT_TRUE(DummyObjectUtil::TrulyEqual(live, live));
    EXPECT_FALSE(DummyObjectUtil::TrulyEqual(live, gone));
    // A destroyed reference compares equal to one never set, since both stand for no node.
    EXPECT_TRUE(DummyObjectUtil::TrulyEqual(gone, none));
}

}  // namespace
