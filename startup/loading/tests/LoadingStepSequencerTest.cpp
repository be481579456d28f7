/*
 * Runs scripted steps through a LoadingStepSequencer and checks their order, the grouping, the
 * skipping of an entry without a step and the halt after an error. The fixture builds an inactive
 * root that holds the sequencer; a test fills Steps first and then activates the root, which sets
 * the sequence going. Results are read from the static state of LoadingItemBase, so that state is
 * reset before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "startup/loading/LoadingItemBase.h"
#include "startup/loading/LoadingStepSequencer.h"
#include "startup/loading/LoadingTypes.h"
#include "startup/loading/tests/LoadingTestSteps.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

using loadingtest::ScriptedStep;

struct StepSequence : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* root = nullptr;
    LoadingStepSequencer* sequencer = nullptr;

    void SetUp() override {
        LoadingItemBase::ResetStaticFields();
        RegisterLoadingTypes();
        loadingtest::RegisterScriptedStep();
        root = h.Engine().CreateScene("Loading")->CreateRoot("LoadingView");
        root->SetActive(false);
        sequencer = root->AddComponent<LoadingStepSequencer>();
    }
    void TearDown() override { LoadingItemBase::ResetStaticFields(); }

    ScriptedStep* AddStep(const std::string& name, int frames, bool together = false) {
        auto* step = root->CreateChild(name)->AddComponent<ScriptedStep>();
        step->Weight = 1;
        // Captured by value, since the routine is made after AddStep has returned.
        step->work = [frames] { return loadingtest::Frames(frames); };
        sequencer->Steps.push_back({step, together});
        return step;
    }
};

TEST_F(StepSequence, StepsRunInTheListedOrderAndAGroupStartsTogether) {
    AddStep("First", 2);
    AddStep("Second", 1);
    AddStep("WithSecond", 4, true);
    AddStep("Last", 0);
    loadingtest::NoticeRecorder recorder(h.Engine());
    root->SetActive(true);
    ASSERT_TRUE(h.RunUntil([] { return LoadingItemBase::AllComplete(); }, 40));

    // One frame passes before the first step; a group ends when its slowest step has.
    std::vector<std::string> begins;
    // Drops the tips notices, which the recorder also writes.
    for (const std::string& n : recorder.notices)
        if (n.find("begin") != std::string::npos || n.find("complete") != std::string::npos) begins.push_back(n);
    // A step of N > 0 frames completes N + 2 frames after it begins: First 2 + 4 = 6, Second 7 + 3
    // = 10, WithSecond 7 + 6 = 13. Last has no frames and takes one.
    EXPECT_EQ(begins, (std::vector<std::string>{"2 begin First", "6 complete First", "7 begin Second",
                                                "7 begin WithSecond", "10 complete Second", "13 complete WithSecond",
                                                "14 begin Last", "15 complete Last", "15 all-complete"}));
}

TEST_F(StepSequence, AnEmptySequenceCompletesAtOnceAndAMissingStepIsSkipped) {
    testsupport::LogCapture log;
    sequencer->Steps.push_back({});
    root->SetActive(true);
    h.StepFrames(3);
    EXPECT_TRUE(LoadingItemBase::AllComplete());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "entry 0 has no step"));
}

TEST_F(StepSequence, AFailedStepHoldsTheSequence) {
    ScriptedStep* broken = AddStep("Broken", 0);
    broken->work = [] { return loadingtest::ThrowAfter(1, "no server"); };
    ScriptedStep* after = AddStep("After", 0);
    testsupport::LogCapture log;
    root->SetActive(true);
    // Far more frames than both steps need, so After is held back and not merely late.
    h.StepFrames(60);
    EXPECT_TRUE(broken->ErrorHappen);
    EXPECT_FALSE(after->Complete);
    EXPECT_FALSE(LoadingItemBase::AllComplete());
}

}  // namespace
