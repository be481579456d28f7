#include "foundation/RoutineUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "testsupport/EngineHarness.h"

namespace {

using Trace = std::vector<std::string>;

class ThrowingRoutineTest : public ::testing::Test {
public:
    void SetUp() override {
        owner = h.Engine().CreateScene("Main")->CreateRoot("Owner")->AddComponent<engine::Component>();
        h.Step();
    }

    // "<frames since the start> <text>".
    void Note(const std::string& text) {
        trace.push_back(std::to_string(h.Engine().FrameCount() - startFrame) + " " + text);
    }
    RoutineUtils::Done Recorder() {
        return [this](std::exception_ptr e) {
            if (!e) {
                Note("done");
                return;
            }
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                Note(std::string("done: ") + ex.what());
            }
        };
    }
    engine::RoutineHandle Start(IteratorRoutine routine) {
        startFrame = h.Engine().FrameCount();
        return RoutineUtils::StartThrowingRoutine(owner, std::move(routine), Recorder());
    }

    testsupport::EngineHarness h;
    engine::Component* owner = nullptr;
    int64_t startFrame = 0;
    Trace trace;
};

IteratorRoutine Child(ThrowingRoutineTest* t, bool fail) {
    t->Note("child 1");
    co_yield nullptr;
    if (fail) throw std::runtime_error("child broke");
    t->Note("child 2");
}

IteratorRoutine Outer(ThrowingRoutineTest* t, bool childFails) {
    t->Note("outer 1");
    co_yield nullptr;
    t->Note("outer 2");
    co_yield Child(t, childFails);
    t->Note("outer 3");
    co_yield nullptr;
    t->Note("outer 4");
}

IteratorRoutine ThrowsAtOnce(ThrowingRoutineTest* t) {
    t->Note("first");
    throw std::runtime_error("no start");
    co_yield nullptr;
}

// A nested routine starts in the frame that yields it; the outer one steps on in the frame the nested one
// ends. done hears both ends.
TEST_F(ThrowingRoutineTest, StepsOncePerFrameAndRunsNestedRoutinesThroughTheSameTrap) {
    engine::RoutineHandle handle = Start(Outer(this, false));
    h.StepFrames(4);
    EXPECT_EQ(trace, (Trace{"0 outer 1", "1 outer 2", "1 child 1", "2 child 2", "2 done", "2 outer 3", "3 outer 4",
                            "3 done"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(ThrowingRoutineTest, AStepThatThrowsStopsItsRoutineAndTheOuterOneGoesOn) {
    Start(Outer(this, true));
    h.StepFrames(4);
    EXPECT_EQ(trace, (Trace{"0 outer 1", "1 outer 2", "1 child 1", "2 done: child broke", "2 outer 3", "3 outer 4",
                            "3 done"}));

    trace.clear();
    engine::RoutineHandle handle = Start(ThrowsAtOnce(this));
    h.StepFrames(2);
    EXPECT_EQ(trace, (Trace{"0 first", "0 done: no start"}));
    EXPECT_FALSE(handle.IsRunning());
}

struct Flag {
    bool* done;
    bool IsDone() const { return *done; }
};

IteratorRoutine WaitsForOperation(ThrowingRoutineTest* t, bool* ready) {
    co_yield Flag{ready};
    t->Note("operation done");
}

TEST_F(ThrowingRoutineTest, AnOperationIsWaitedForUntilItIsDone) {
    bool ready = false;
    Start(WaitsForOperation(this, &ready));
    h.StepFrames(3);
    EXPECT_TRUE(trace.empty());
    ready = true;
    h.Step();
    EXPECT_EQ(trace, (Trace{"4 operation done", "4 done"}));
}

TEST_F(ThrowingRoutineTest, ADoneCallbackIsRequired) {
    EXPECT_THROW(RoutineUtils::StartThrowingRoutine(owner, Outer(this, false), nullptr), ArgumentException);
    EXPECT_TRUE(trace.empty());
}

}  // namespace
