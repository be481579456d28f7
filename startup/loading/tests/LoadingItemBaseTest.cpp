/*
 * Drives scripted loading steps through their base class and checks its shared bookkeeping:
 * weighted progress, simulated progress, the notices and what a failure does. Activating a step's
 * node registers the step and its weight in static lists and totals; starting its routine then
 * runs the scripted work as the harness steps frames. The recorder writes each notice down with
 * its frame, so that order and timing can be compared as text. Because the lists, totals and
 * events are static, they are reset around each test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "startup/loading/LoadingItemBase.h"
#include "startup/loading/tests/LoadingTestSteps.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

using loadingtest::ScriptedStep;

// Keeps one engine and one root node per test; each step gets its own child node below that root.
struct LoadingSteps : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* root = nullptr;

    void SetUp() override {
        LoadingItemBase::ResetStaticFields();
        loadingtest::RegisterScriptedStep();
        root = h.Engine().CreateScene("Loading")->CreateRoot("LoadingView");
    }
    void TearDown() override { LoadingItemBase::ResetStaticFields(); }

    // A step on its own node, registered as the template's data would give it.
    ScriptedStep* AddStep(const std::string& name, float weight, std::function<IteratorRoutine()> work = {},
                          std::vector<std::string> keys = {}) {
        engine::Node* node = root->CreateChild(name);
        // The weight must be set before activation, because that is when it enters the weight sum.
        // Setting it later would leave the sum wrong for the shares.
        node->SetActive(false);
        auto* step = node->AddComponent<ScriptedStep>();
        step->Weight = weight;
        step->KeyWordList = std::move(keys);
        step->work = std::move(work);
        node->SetActive(true);
        return step;
    }
    // The handle may be dropped and the routine still runs on. Only a test that asks about the
    // routine or stops it keeps the handle.
    static engine::RoutineHandle Run(ScriptedStep* step) { return step->StartRoutine(step->LoadingRoutine()); }
};

TEST_F(LoadingSteps, ProgressMovesTheTotalByIncrementsWithTheWeightSumOfThatMoment) {
    ScriptedStep* a = AddStep("A", 1);
    ScriptedStep* b = AddStep("B", 3);
    EXPECT_FLOAT_EQ(LoadingItemBase::TotalWeight(), 4.0f);
    int notices = 0;
    // The listener accepts only step A, so it has to be removed before B moves further down.
    auto sub = LoadingItemBase::ProgressChangeEvent.Subscribe([&](LoadingItemBase* step) {
        EXPECT_EQ(step, a);
        ++notices;
    });

    a->SetProgress(1.0f);
    // A moved by 1 with weight 1 of 4, which adds 0.25.
    EXPECT_FLOAT_EQ(LoadingItemBase::TotalProgress(), 0.25f);
    EXPECT_EQ(notices, 1);

    // No change, no notice.
    a->SetProgress(1.0f);
    EXPECT_EQ(notices, 1);
    // The smallest positive float is still a change.
    a->SetProgress(0.0f);
    // Going to 0 and then to this value makes two more notices, three in all. A comparison with a
    // tolerance would swallow the second.
    a->SetProgress(std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(notices, 3);
    a->SetProgress(1.0f);

    // A step registered later changes the share of later changes only: the total is never recomputed.
    AddStep("C", 4);
    EXPECT_FLOAT_EQ(LoadingItemBase::TotalProgress(), 0.25f);
    sub.Reset();
    // The weight sum is now 1 + 3 + 4 = 8, so B adds 3/8 to the 0.25 already there and the total
    // becomes 0.625.
    b->SetProgress(1.0f);
    EXPECT_FLOAT_EQ(LoadingItemBase::TotalProgress(), 0.25f + 3.0f / 8.0f);
}

TEST_F(LoadingSteps, AStepActivatedTwiceIsRegisteredTwice) {
    ScriptedStep* a = AddStep("A", 2);
    AddStep("B", 1);
    // Deactivating does not take the step off the list, so the second activation appends it again
    // behind B. The weights add up to 2 + 1 + 2 = 5.
    a->GetNode()->SetActive(false);
    a->GetNode()->SetActive(true);
    ASSERT_EQ(LoadingItemBase::AllLoadingItems().size(), 3u);
    EXPECT_EQ(LoadingItemBase::AllLoadingItems()[0].Get(), a);
    EXPECT_EQ(LoadingItemBase::AllLoadingItems()[2].Get(), a);
    EXPECT_FLOAT_EQ(LoadingItemBase::TotalWeight(), 5.0f);
}

TEST_F(LoadingSteps, NoWeightAtAllLeavesTheTotalAtZero) {
    ScriptedStep* a = AddStep("A", 0);
    a->SetProgress(1.0f);
    // With a weight sum of 0 the share would be 0 divided by 0. The total must stay a plain 0,
    // while the step's own progress still moves.
    EXPECT_EQ(LoadingItemBase::TotalProgress(), 0.0f);
    EXPECT_EQ(a->Progress(), 1.0f);
}

TEST_F(LoadingSteps, SimulatedProgressFollowsScaledTimeUpToItsCeilingAndCompletionSetsOne) {
    bool done = false;
    ScriptedStep* a = AddStep("A", 1, [&] { return loadingtest::Until([&] { return done; }); });
    a->SimulationProgressSpeed = 0.5f;
    a->MaxSimulationProgress = 0.6f;
    ScriptedStep* idle = AddStep("Idle", 1);
    idle->SimulationProgressSpeed = 0.5f;
    idle->MaxSimulationProgress = 0.6f;

    Run(a);
    h.StepFrames(30);  // half a second
    // Thirty frames are half a second; at a speed of 0.5 per second that makes 0.25.
    EXPECT_NEAR(a->Progress(), 0.25f, 1e-4f);
    EXPECT_EQ(idle->Progress(), 0.0f) << "a step that has not begun does not simulate";

    h.SetTimeScale(0.0);
    h.StepFrames(10);
    EXPECT_NEAR(a->Progress(), 0.25f, 1e-4f) << "paused time moves nothing";
    h.SetTimeScale(1.0);

    // Another second would lead to 0.25 + 0.5 = 0.75, so the ceiling of 0.6 cuts it off.
    h.StepFrames(60);
    EXPECT_FLOAT_EQ(a->Progress(), 0.6f);
    a->SetProgress(0.9f);  // the step's own code goes past the ceiling
    h.Step();
    // While the step runs, the simulation pulls a higher value back to the ceiling on the next
    // frame.
    EXPECT_FLOAT_EQ(a->Progress(), 0.6f);

    done = true;
    ASSERT_TRUE(h.RunUntil([&] { return a->Complete; }, 10));
    EXPECT_EQ(a->Progress(), 1.0f);
    // Completion ends the simulation; otherwise these frames would pull the 1.0 back to 0.6.
    h.StepFrames(5);
    EXPECT_EQ(a->Progress(), 1.0f);
}

TEST_F(LoadingSteps, CompletedStepsAnnounceThemselvesAndTheLastRaisesAllComplete) {
    loadingtest::NoticeRecorder recorder(h.Engine());
    ScriptedStep* a = AddStep("A", 1, [] { return loadingtest::Frames(1); }, {"tip_a"});
    ScriptedStep* b = AddStep("B", 3, [] { return loadingtest::Nested(1, 2); });
    // Switches off the tip notices for B only; its begin and complete notices still come.
    b->KeyWordAvailableWithBeginCompleteEvent = false;
    Run(a);
    Run(b);
    ASSERT_TRUE(h.RunUntil([] { return LoadingItemBase::AllComplete(); }, 20));

    // The leading number is the frame. Work starts inside Run, hence frame 0. A's tips are
    // withdrawn just before its completion, and the last completion is followed by all-complete in
    // the same frame.
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"0 begin A", "0 tips+ A", "0 begin B", "3 tips- A",
                                                          "3 complete A", "5 complete B", "5 all-complete"}));
    EXPECT_TRUE(a->Complete && b->Complete);
    EXPECT_FALSE(a->ErrorHappen || b->ErrorHappen);
    EXPECT_FLOAT_EQ(LoadingItemBase::TotalProgress(), 1.0f);
}

// One way for a step to fail. The work receives the step as an argument because the step is
// created only after the table of cases.
struct FailureCase {
    const char* name;
    std::function<IteratorRoutine(ScriptedStep&)> work;  // empty: the base's own work
    std::string error;                                   // the error notice's text; empty: none
};

TEST_F(LoadingSteps, AFailedStepIsHeldForEverAndKeepsAllCompleteAway) {
    const FailureCase cases[] = {
        {"throws in a nested routine", [](ScriptedStep&) { return loadingtest::ThrowAfter(2, "boom"); },
         "std::runtime_error: boom"},
        {"has no work of its own", {}, "NotImplementedException: The loading step Failing has no work of its own."},
        {"throws before its routine exists",
         [](ScriptedStep&) -> IteratorRoutine { throw InvalidOperationException("no catalogue"); },
         "InvalidOperationException: no catalogue"},
        {"fails without an exception",
         [](ScriptedStep& s) {
             // The work sets the flag itself and then ends normally. There is no exception to
             // report, yet the step must not complete.
             s.ErrorHappen = true;
             return loadingtest::Frames(1);
         },
         ""},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed step left registered from the case before would keep all-complete away by
        // itself.
        LoadingItemBase::ResetStaticFields();
        testsupport::LogCapture log;
        loadingtest::NoticeRecorder recorder(h.Engine());
        ScriptedStep* other = AddStep("Other", 1, [] { return loadingtest::Frames(3); });
        // Added without work, so a case with an empty function runs the base's own.
        ScriptedStep* failing = AddStep("Failing", 1, {}, {"tip_fail"});
        if (c.work) failing->work = [failing, work = c.work] { return work(*failing); };

        // The handle is kept to show that the failed step's routine neither ends nor completes.
        engine::RoutineHandle held = Run(failing);
        Run(other);
        // Far more than the three frames the other step needs, so a late completion would show.
        h.StepFrames(100);

        EXPECT_TRUE(other->Complete);
        EXPECT_TRUE(failing->ErrorHappen);
        EXPECT_FALSE(failing->Complete);
        EXPECT_TRUE(held.IsRunning());
        EXPECT_FALSE(LoadingItemBase::AllComplete());
        std::vector<std::string> errors;
        for (const std::string& n : recorder.notices) {
            EXPECT_EQ(n.find("all-complete"), std::string::npos);
            EXPECT_NE(n, "tips- Failing") << "a failed step's tips stay in the pool";
            // Cuts off the frame number, since the cases fail at different frames.
            if (n.find(" error ") != std::string::npos) errors.push_back(n.substr(n.find("error ")));
        }
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_EQ(errors, std::vector<std::string>{"error Failing: " + c.error});
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        }
        // The held routine would never end by itself, so it is stopped, and both nodes are
        // switched off before the next case adds its own.
        held.Stop();
        other->GetNode()->SetActive(false);
        failing->GetNode()->SetActive(false);
    }
}

// Yields a nested routine that throws. The flag is set only if this routine is resumed afterwards,
// and the bool must outlive it.
IteratorRoutine WorkAfterAFailure(bool* reached) {
    co_yield loadingtest::Throw(0, "lost");
    *reached = true;
}

TEST_F(LoadingSteps, AnExceptionInANestedRoutineEndsTheStepsWholeWork) {
    testsupport::LogCapture log;
    bool reached = false;
    ScriptedStep* a = AddStep("A", 1, [&] { return WorkAfterAFailure(&reached); });
    Run(a);
    h.StepFrames(10);
    EXPECT_TRUE(a->ErrorHappen);
    EXPECT_FALSE(reached);
}

TEST_F(LoadingSteps, TheResetForgetsEveryStepTotalAndListener) {
    ScriptedStep* a = AddStep("A", 2, [] { return loadingtest::Frames(0); });
    loadingtest::NoticeRecorder recorder(h.Engine());
    // This subscription and the recorder are both still alive at the reset, so the empty events
    // below are the work of the reset and not of listeners leaving.
    auto progress = LoadingItemBase::ProgressChangeEvent.Subscribe([](LoadingItemBase*) {});
    Run(a);
    // Running to the end first gives the list, the totals and the all-complete state values that
    // the reset has to undo.
    ASSERT_TRUE(h.RunUntil([] { return LoadingItemBase::AllComplete(); }, 10));

    LoadingItemBase::ResetStaticFields();
    EXPECT_EQ(LoadingItemBase::TotalProgress(), 0.0f);
    EXPECT_EQ(LoadingItemBase::TotalWeight(), 0.0f);
    EXPECT_TRUE(LoadingItemBase::AllLoadingItems().empty());
    // An empty list does not count as complete.
    EXPECT_FALSE(LoadingItemBase::AllComplete());
    EXPECT_TRUE(LoadingItemBase::AllCompleteEvent.Empty());
    EXPECT_TRUE(LoadingItemBase::BeginEvent.Empty() && LoadingItemBase::CompleteEvent.Empty() &&
                LoadingItemBase::ProgressChangeEvent.Empty() && LoadingItemBase::LoadingItemErrorAction.Empty() &&
                LoadingItemBase::KeyWordAvailableEvent.Empty() && LoadingItemBase::KeyWordUnavailableEvent.Empty());
}

}  // namespace
