/*
 * Drives a two-slider progress bar through rises, falls and re-enabling, and reads both sliders
 * between time steps. One slider jumps to the new value while the other follows over the changing
 * interval: the main one follows on a rise, the second one on a fall. Completed changes are
 * counted through a static action shared by all bars, so the fixture filters by its own bar and
 * resets the static state when it ends.
 */
#include <gtest/gtest.h>

#include "foundation/ui/ShowChangingProgress.h"
#include "platform/engine/Engine.h"
#include "testsupport/EngineHarness.h"

namespace {

// A progress bar on two sliders that changes over 0.5 s, rises after 0.1 s and falls at once.
struct ProgressFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Bar");
    ShowChangingProgress* bar = nullptr;
    int finishes = 0;

    ProgressFixture() {
        // Kept inactive until the sliders and timings are set, so the bar doesn't start half
        // configured.
        root->SetActive(false);
        bar = root->AddComponent<ShowChangingProgress>();
        bar->Slider0 = root->CreateChild("Main")->AddComponent<engine::Slider>();
        bar->Slider1 = root->CreateChild("Second")->AddComponent<engine::Slider>();
        bar->ChangingInterval = 0.5f;
        bar->IncreaseStartDelay = 0.1f;
        root->SetActive(true);
        // The handler captures this fixture, so the static action must not keep it beyond the
        // fixture's life; the destructor body does the reset before the members are torn down.
        ShowChangingUiBase::ProgressChangeFinishAction.Add([this](ShowChangingUiBase* d) { finishes += d == bar; });
    }
    ~ProgressFixture() override { ShowChangingUiBase::ResetStaticFields(); }
    float Main() { return bar->Slider0->Value(); }
    float Second() { return bar->Slider1->Value(); }
};

TEST_F(ProgressFixture, TheFirstValueIsSetAtOnceThenARiseFillsTheMainSlider) {
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(Main(), 0.3f);
    EXPECT_FLOAT_EQ(Second(), 0.3f);
    // A value shown at once still counts as a finished change.
    EXPECT_EQ(finishes, 1);

    bar->SetValue(0.8f);
    EXPECT_FLOAT_EQ(Second(), 0.8f) << "the second slider jumps";
    EXPECT_FLOAT_EQ(Main(), 0.3f);
    h.StepSeconds(0.1);
    EXPECT_NEAR(Main(), 0.3f, 0.03f) << "waits the rise's start delay";
    // Now 0.35 s in, 0.1 s of delay and 0.25 s of the 0.5 s change. An even rise would stand near
    // 0.55, and the bounds leave a wide margin around that.
    h.StepSeconds(0.25);
    EXPECT_GT(Main(), 0.4f);
    EXPECT_LT(Main(), 0.7f);
    EXPECT_EQ(finishes, 1);
    // Brings the total to 0.65 s, past the 0.6 s that delay and change take together.
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Main(), 0.8f);
    EXPECT_EQ(finishes, 2);
    EXPECT_FLOAT_EQ(bar->Value(), 0.8f);
}

TEST_F(ProgressFixture, AFallDropsTheMainSliderAndDrainsTheSecond) {
    bar->SetValue(0.8f);
    bar->SetValue(0.2f);
    EXPECT_FLOAT_EQ(Main(), 0.2f);
    EXPECT_FLOAT_EQ(Second(), 0.8f);
    // No start delay applies to a fall, so this is halfway through the change: an even drain from
    // 0.8 to 0.2 would be near 0.5.
    h.StepSeconds(0.25);
    EXPECT_GT(Second(), 0.3f);
    EXPECT_LT(Second(), 0.7f);
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Second(), 0.2f);
}

TEST_F(ProgressFixture, WithoutTheSecondSliderFallsAreImmediateAndReenablingShowsAtOnce) {
    bar->Slider1 = nullptr;
    bar->SetValue(0.8f);
    bar->SetValue(0.2f);
    EXPECT_FLOAT_EQ(Main(), 0.2f);
    // Longer than delay and interval together, so a change still running would have shown itself
    // by now.
    h.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(Main(), 0.2f);

    // Disabling makes the bar forget that it has shown a value. Otherwise the rise from 0.2 to 0.9
    // would leave the main slider at 0.2 until time passed.
    root->SetActive(false);
    root->SetActive(true);
    bar->SetValue(0.9f);
    EXPECT_FLOAT_EQ(Main(), 0.9f) << "the first value after enabling";
}

}  // namespace
