/*
 * Exercises two queues of actions that threads push and that components on a scene node run on the
 * main thread after the frame's updates. A test pushes pairs of an action and a payload, steps the
 * harness frame by frame and compares a shared trace of strings with the expected order. Both
 * queues live in static state, so they have to be reset around each test. A throwing action ends
 * its own queue's drain for that frame, and the second queue can also be held back by its Suspend
 * flag.
 */
#include "foundation/MainThreadDelegateAction.h"

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

using Trace = std::vector<std::string>;

// Records its updates, so a test can see that the drain follows the frame's updates.
class UpdateProbe : public engine::Component {
public:
    // Has to be set before the first frame, because OnUpdate dereferences it without a check.
    Trace* trace = nullptr;

protected:
    void OnUpdate() override {
        trace->push_back("update " + std::to_string(GetEngine()->FrameCount()));
        // The action copies the trace pointer, so it does not depend on the probe itself when it
        // runs later in the frame.
        MainThreadDelegateAction::PushLateUpdateAction([t = trace] { t->push_back("pushed in update"); });
    }
};

class MainThreadQueuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pairs left in the static queues by an earlier test would otherwise run in this test's
        // first frame.
        MainThreadDelegateAction::ResetStaticFields();
        CanSuspendMainThreadDelegateAction::ResetStaticFields();
        scene = h.Engine().CreateScene("Main");
        queues = scene->CreateRoot("Queues");
        // The traces expected below have this queue's pairs before those of the suspendable queue
        // added next.
        queues->AddComponent<MainThreadDelegateAction>();
        queues->AddComponent<CanSuspendMainThreadDelegateAction>();
    }
    void TearDown() override {
        // Queued actions hold references to the fixture's trace and to locals of the test body, so
        // whatever is still waiting must be dropped here and not run.
        MainThreadDelegateAction::ResetStaticFields();
        CanSuspendMainThreadDelegateAction::ResetStaticFields();
    }

    // The text is copied into the action but the trace is held by reference, so the trace must
    // outlive the action. The payload is ignored.
    static MainThreadDelegateAction::Action Record(Trace& trace, std::string text) {
        return [&trace, text](const std::any&) { trace.push_back(text); };
    }

    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    engine::Node* queues = nullptr;
    Trace trace;
};

TEST_F(MainThreadQueuesTest, DrainRunsAfterTheUpdatesInPushOrderWithPushesFromActionsLast) {
    auto* probe = scene->CreateRoot("Probe")->AddComponent<UpdateProbe>();
    probe->trace = &trace;
    std::any seen;
    // This pair, the empty one and "second" are queued before the frame starts. The probe's push
    // comes during the updates and so lands fourth, and the push made by "first" lands behind it.
    MainThreadDelegateAction::PushLateUpdateAction(
        [&](const std::any& data) {
            seen = data;
            trace.push_back("first");
            // Pushed during the drain on the main thread: runs in this drain, after the waiting pairs.
            MainThreadDelegateAction::PushLateUpdateAction(Record(trace, "pushed by first"));
        },
        std::string("payload"));
    MainThreadDelegateAction::PushLateUpdateAction(MainThreadDelegateAction::Action{});  // consumed, no effect
    MainThreadDelegateAction::PushLateUpdateAction(Record(trace, "second"));
    h.Step();
    EXPECT_EQ(trace, (Trace{"update 1", "first", "second", "pushed in update", "pushed by first"}));
    EXPECT_EQ(std::any_cast<std::string>(seen), "payload");
    EXPECT_EQ(MainThreadDelegateAction::PendingCount(), 0u);
}

TEST_F(MainThreadQueuesTest, APushFromAnotherThreadDuringTheDrainRunsAtTheNextFrame) {
    std::atomic<bool> workerStarted = false;
    // Declared outside the action so that the test can join it after the frame; destroying a
    // thread that is still joinable would terminate the program.
    std::thread worker;
    MainThreadDelegateAction::PushLateUpdateAction([&] {
        trace.push_back("main");
        worker = std::thread([&] {
            // Set before the push, not after it: the push waits for the drain to end while the
            // drain spins on this flag, so the other order would lock both threads.
            workerStarted = true;
            MainThreadDelegateAction::PushLateUpdateAction([&] { trace.push_back("from worker"); });
        });
        while (!workerStarted) std::this_thread::yield();
    });
    h.Step();
    // Joining also guarantees that the worker's pair is in the queue before PendingCount is read.
    worker.join();  // its push waited for the drain to end
    EXPECT_EQ(trace, (Trace{"main"}));
    EXPECT_EQ(MainThreadDelegateAction::PendingCount(), 1u);
    h.Step();
    EXPECT_EQ(trace, (Trace{"main", "from worker"}));
}

TEST_F(MainThreadQueuesTest, AThrowingActionEndsTheDrainAndThePairsBehindItRunNextFrame) {
    testsupport::LogCapture log;
    MainThreadDelegateAction::PushLateUpdateAction(Record(trace, "before"));
    // The exception's text is expected in the log, whereas the int thrown in the other queue has
    // no text and is reported as an unknown error.
    MainThreadDelegateAction::PushLateUpdateAction([] { throw std::runtime_error("socket gone"); });
    MainThreadDelegateAction::PushLateUpdateAction(Record(trace, "after"));
    CanSuspendMainThreadDelegateAction::PushLateUpdateAction([] { throw 42; });
    CanSuspendMainThreadDelegateAction::PushLateUpdateAction(Record(trace, "suspendable after"));
    EXPECT_NO_THROW(h.Step()) << "the frame loop reports the error and the frame goes on";
    EXPECT_EQ(trace, (Trace{"before"}));
    // Of three pairs "before" has run and the failing one was consumed, which leaves "after".
    EXPECT_EQ(MainThreadDelegateAction::PendingCount(), 1u) << "the failing pair is gone, the next one waits";
    EXPECT_EQ(CanSuspendMainThreadDelegateAction::PendingCount(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "socket gone"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Main-thread action failed: unknown error"));
    // One error for each queue: the failure in the first does not keep the second from draining in
    // the same frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

    // A push from the main thread after the failure still queues behind the pair that waited.
    MainThreadDelegateAction::PushLateUpdateAction(Record(trace, "later"));
    h.Step();
    EXPECT_EQ(trace, (Trace{"before", "after", "later", "suspendable after"}));
    // The count has not grown, so the failed pairs were not tried again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(MainThreadQueuesTest, PairsWaitUntilTheComponentIsActiveInALoadedScene) {
    queues->SetActive(false);
    MainThreadDelegateAction::PushLateUpdateAction(Record(trace, "waited"));
    CanSuspendMainThreadDelegateAction::PushLateUpdateAction(Record(trace, "waited too"));
    // Several frames pass to show that the pairs are kept while the node is inactive, neither run
    // nor dropped.
    h.StepFrames(3);
    EXPECT_TRUE(trace.empty());
    queues->SetActive(true);
    h.Step();
    EXPECT_EQ(trace, (Trace{"waited", "waited too"}));
}

TEST_F(MainThreadQueuesTest, PairsPushedBeforeAResetNeverRun) {
    MainThreadDelegateAction::PushLateUpdateAction(Record(trace, "dropped"));
    CanSuspendMainThreadDelegateAction::PushLateUpdateAction(Record(trace, "dropped too"));
    // Set so that the check below can tell that a reset clears the flag as well as the queue.
    CanSuspendMainThreadDelegateAction::Suspend = true;
    MainThreadDelegateAction::ResetStaticFields();
    CanSuspendMainThreadDelegateAction::ResetStaticFields();
    EXPECT_FALSE(CanSuspendMainThreadDelegateAction::Suspend);
    // A reset from inside a drain drops the pairs behind the running one.
    MainThreadDelegateAction::PushLateUpdateAction([&] {
        trace.push_back("resets");
        MainThreadDelegateAction::ResetStaticFields();
    });
    MainThreadDelegateAction::PushLateUpdateAction(Record(trace, "behind the reset"));
    // The second frame would run the pair behind the reset if it had only been put off.
    h.StepFrames(2);
    EXPECT_EQ(trace, (Trace{"resets"}));
}

TEST_F(MainThreadQueuesTest, SuspendHoldsTheSuspendableQueueAcrossFramesAndEndsTheDrain) {
    CanSuspendMainThreadDelegateAction::PushLateUpdateAction(Record(trace, "a"));
    // The flag is looked at between pairs, so setting it inside an action takes effect before "b"
    // in the same drain.
    CanSuspendMainThreadDelegateAction::PushLateUpdateAction([&] {
        trace.push_back("suspends");
        CanSuspendMainThreadDelegateAction::Suspend = true;
    });
    CanSuspendMainThreadDelegateAction::PushLateUpdateAction(Record(trace, "b"));
    MainThreadDelegateAction::PushLateUpdateAction(Record(trace, "main queue"));
    h.Step();
    EXPECT_EQ(trace, (Trace{"main queue", "a", "suspends"}));  // the suspending action is the last one run
    CanSuspendMainThreadDelegateAction::PushLateUpdateAction(Record(trace, "c"));
    MainThreadDelegateAction::PushLateUpdateAction(Record(trace, "main queue again"));
    h.StepFrames(5);
    EXPECT_EQ(trace, (Trace{"main queue", "a", "suspends", "main queue again"}));  // only the suspendable waits
    // "b" from the first frame and "c" pushed during the suspension; both keep their push order
    // once the flag is cleared.
    EXPECT_EQ(CanSuspendMainThreadDelegateAction::PendingCount(), 2u);
    CanSuspendMainThreadDelegateAction::Suspend = false;
    h.Step();
    EXPECT_EQ(trace, (Trace{"main queue", "a", "suspends", "main queue again", "b", "c"}));
}

// Four producers push 100,000 actions in all while the main thread steps frames: every action runs once, on
// the main thread, and each producer's actions run in the order it pushed them.
TEST_F(MainThreadQueuesTest, StressFourThreadsPushWhileFramesRun) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 25000;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Neither this nor total has a lock, because the actions that write them are expected on the
    // main thread alone.
    std::vector<std::vector<int>> ran(kThreads);
    int total = 0;
    // Atomic because it would be incremented from other threads in exactly the case it is there to
    // detect.
    std::atomic<int> offMain = 0;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                MainThreadDelegateAction::PushLateUpdateAction(
                    [&, mainThread](const std::any& data) {
                        if (std::this_thread::get_id() != mainThread) ++offMain;
                        // any_cast needs the exact type that was pushed, here std::pair<int, int>,
                        // and throws std::bad_any_cast for another one.
                        auto [thread, index] = std::any_cast<std::pair<int, int>>(data);
                        ran[thread].push_back(index);
                        ++total;
                    },
                    std::pair<int, int>(t, i));
            }
        });
    }
    // Ends when 4 * 25,000 = 100,000 actions have run, or gives up after two minutes and returns
    // false.
    const bool done = h.RunUntilExternal([&] { return total == kThreads * kPerThread; }, std::chrono::minutes(2));
    // Joined before the first ASSERT, which returns from the test on failure and would destroy
    // threads that are still joinable.
    for (auto& p : producers) p.join();
    h.Step();  // nothing may be left over
    ASSERT_TRUE(done);
    EXPECT_EQ(total, kThreads * kPerThread);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(ran[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        // Index i at place i proves both the order and that no action of this producer was lost or
        // run twice.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(ran[t][i], i) << "thread " << t;
    }
    EXPECT_GT(h.Engine().FrameCount(), 1);
}

}  // namespace
