/*
 * Checks the events of a button that repeats while held, using simulated frames of known length.
 * The fixture logs the time of every Press and the number of ClickDown and Release events;
 * ExpectGaps then compares the waits with the intervals a test expects. Presses can only come on a
 * frame, so each wait is allowed to overrun by one frame. The remaining tests cover what ends a
 * hold or keeps it from starting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ui/RepeatButton.h"
#include "platform/engine/Engine.h"
#include "testsupport/EngineHarness.h"

namespace {

// A repeat button on a scene node, with every event it raises logged at the real time it came.
struct RepeatButtonFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* node = h.Engine().CreateScene("Main")->CreateRoot("Plus");
    RepeatButton* button = node->AddComponent<RepeatButton>();
    double downAt = 0;
    std::vector<double> presses;
    int clickDowns = 0;
    int releases = 0;

    RepeatButtonFixture() {
        button->ClickDown.Add([this] {
            ++clickDowns;
            downAt = Now();
        });
        button->Press.Add([this] { presses.push_back(Now()); });
        button->Release.Add([this] { ++releases; });
    }
    double Now() { return h.Engine().RealtimeSinceStartup(); }
    // The gaps from the pointer going down to the first Press and between later ones.
    std::vector<double> Gaps() const {
        std::vector<double> gaps;
        double previous = downAt;
        for (double t : presses) {
            gaps.push_back(t - previous);
            previous = t;
        }
        return gaps;
    }
    // Each gap is the first frame more than its interval after the previous event.
    void ExpectGaps(const std::vector<double>& intervals, double dt) {
        auto gaps = Gaps();
        ASSERT_EQ(gaps.size(), intervals.size());
        for (size_t i = 0; i < gaps.size(); ++i) {
            // The wait must be strictly longer than the interval and at most one frame over it;
            // the 1e-9 absorbs rounding in the summed times.
            EXPECT_GT(gaps[i], intervals[i]) << "gap " << i;
            EXPECT_LE(gaps[i], intervals[i] + dt + 1e-9) << "gap " << i;
        }
    }
};

TEST_F(RepeatButtonFixture, HeldItFiresAfterTheIntervalThenAtEachIntervalAndStopsOnRelease) {
    const double dt = 0.03;
    h.Press("Plus");
    h.Step(dt);
    EXPECT_EQ(clickDowns, 1);
    EXPECT_TRUE(presses.empty()) << "never in the frame of ClickDown";
    // With frames of 0.03 the first one past 0.1 comes at 0.12, so four presses take about 0.48
    // seconds and a fifth would need 0.60.
    h.StepSeconds(0.5, dt);
    ExpectGaps({0.1, 0.1, 0.1, 0.1}, dt);

    h.Release("Plus");
    h.Step(dt);
    EXPECT_EQ(releases, 1);
    const size_t held = presses.size();
    h.StepSeconds(1.0, dt);
    EXPECT_EQ(presses.size(), held);
}

TEST_F(RepeatButtonFixture, ATapFiresClickDownAndReleaseWithoutPress) {
    h.Tap("Plus");
    h.StepFrames(30);
    EXPECT_EQ(clickDowns, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(presses.empty());
}

TEST_F(RepeatButtonFixture, AcceleratingHoldShrinksTheIntervalDownToTheFastValue) {
    button->IsAcceleration = true;
    button->SlowValue = 0.5f;
    button->FastValue = 0.1f;
    button->AccelerationValue = 0.5f;
    const double dt = 0.01;
    h.Press("Plus");
    h.Step(dt);
    h.StepSeconds(1.1, dt);
    // The interval starts at SlowValue and is halved after a press: 0.5, 0.25, 0.125. The next
    // half, 0.0625, is below FastValue, so it stays at 0.1.
    ExpectGaps({0.5, 0.25, 0.125, 0.1, 0.1}, dt);
}

TEST_F(RepeatButtonFixture, InvokeOnceFiresOncePerHold) {
    button->InvokeOnce = true;
    for (int hold = 1; hold <= 2; ++hold) {
        h.Press("Plus");
        // A second is long enough for many repeats at the usual interval, so a count equal to the
        // hold number shows that one press per hold is the limit and that a new hold allows
        // another.
        h.StepSeconds(1.0);
        h.Release("Plus");
        h.Step();
        EXPECT_EQ(presses.size(), static_cast<size_t>(hold));
    }
}

TEST_F(RepeatButtonFixture, LeavingOrDisablingEndsTheHoldWithoutRelease) {
    h.Press("Plus");
    h.Step();
    // The exit is sent directly to the button, while the harness has not released the pointer.
    button->OnPointerExit({});
    h.StepSeconds(0.5);
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(releases, 0);

    h.Press("Plus");
    h.Step();
    // Enabling the button again doesn't resume the hold, although the pointer was never released.
    button->SetEnabled(false);
    button->SetEnabled(true);
    h.StepSeconds(0.5);
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(clickDowns, 2);
}

TEST_F(RepeatButtonFixture, NotInteractiveIgnoresThePointer) {
    button->Interactive = false;
    h.Press("Plus");
    h.StepSeconds(0.5);
    h.Release("Plus");
    h.Step();
    EXPECT_EQ(clickDowns + releases + static_cast<int>(presses.size()), 0);
}

}  // namespace
