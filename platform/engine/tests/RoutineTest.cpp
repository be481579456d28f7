#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Engine.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

using engine::Routine;

class Owner : public engine::Component {};

struct Fixture {
    testsupport::EngineHarness h;
    engine::Node* node;
    Owner* owner;
    Fixture() {
        node = h.Engine().CreateScene("Main")->CreateRoot("Holder");
        node->CreateChild("Child");
        owner = node->Find("Child")->AddComponent<Owner>();
    }
};

// dt = 0.125 s is exact in binary, so deadlines land on known frames.
constexpr double kDt = 0.125;

struct AwaitCase {
    const char* name;
    double timeScale;
    std::function<Routine(engine::Engine&, int64_t& resumedAt, bool& inEndOfFrame)> make;
    int64_t expectedFrame;
};

Routine Record(engine::Engine& e, int64_t& at, auto awaitable) {
    co_await std::move(awaitable);
    at = e.FrameCount();
}

Routine Child(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
}

Routine Parent(engine::Engine& e, int64_t& at) {
    co_await Child(2);
    at = e.FrameCount();
}

TEST(Routine, AwaitableKindsResumeOnTheirFrame) {
    const AwaitCase cases[] = {
        {"next frame", 1, [](auto& e, auto& at, auto&) { return Record(e, at, engine::NextFrame()); }, 1},
        {"scaled 0 s", 1, [](auto& e, auto& at, auto&) { return Record(e, at, engine::WaitForSeconds(0)); }, 1},
        {"scaled -1 s", 1, [](auto& e, auto& at, auto&) { return Record(e, at, engine::WaitForSeconds(-1)); }, 1},
        {"scaled 0.5 s", 1, [](auto& e, auto& at, auto&) { return Record(e, at, engine::WaitForSeconds(0.5)); }, 4},
        {"scaled 0 s at x2", 2, [](auto& e, auto& at, auto&) { return Record(e, at, engine::WaitForSeconds(0)); }, 1},
        {"scaled 0.5 s at x2", 2, [](auto& e, auto& at, auto&) { return Record(e, at, engine::WaitForSeconds(0.5)); },
         2},
        {"real 0.5 s at x2", 2,
         [](auto& e, auto& at, auto&) { return Record(e, at, engine::WaitForSecondsRealtime(0.5)); }, 4},
        {"wait-until already true", 1,
         [](auto& e, auto& at, auto&) { return Record(e, at, engine::WaitUntil([] { return true; })); }, 1},
        {"wait-until frame 3", 1,
         [](auto& e, auto& at, auto&) {
             return Record(e, at, engine::WaitUntil([&e] { return e.FrameCount() >= 3; }));
         },
         3},
        {"end of frame", 1,
         [](auto& e, auto& at, auto& eof) {
             return [](engine::Engine& e, int64_t& at, bool& eof) -> Routine {
                 co_await engine::WaitForEndOfFrame();
                 at = e.FrameCount();
                 eof = e.FrameCount() == 1;
             }(e, at, eof);
         },
         1},
        {"nested routine of 2 frames", 1, [](auto& e, auto& at, auto&) { return Parent(e, at); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.h.SetTimeScale(c.timeScale);
        int64_t at = -1;
        bool eof = false;
        auto handle = f.owner->StartRoutine(c.make(f.h.Engine(), at, eof));
        EXPECT_TRUE(handle.IsRunning());
        EXPECT_EQ(at, -1) << "must not resume inside StartRoutine";
        f.h.StepFrames(6, kDt);
        EXPECT_EQ(at, c.expectedFrame);
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST(Routine, EndOfFrameWaitResumesAfterTheFramesUpdates) {
    // Resumes after the end-of-frame handlers of the same frame (the trace test pins the exact place).
    Fixture f;
    std::string order;
    struct Eof : engine::Component {
        std::string* order;
        void OnEndOfFrame() override { *order += "handler "; }
    };
    f.node->AddComponent<Eof>()->order = &order;
    f.owner->StartRoutine([](std::string& o) -> Routine {
        co_await engine::WaitForEndOfFrame();
        o += "wait ";
    }(order));
    f.h.Step(kDt);
    EXPECT_EQ(order, "handler wait ");
}

TEST(Routine, WaitsForHandlesAndOperations) {
    Fixture f;
    f.h.Content().Put("Data/A", "x");
    f.h.SetLatency("Data/", 3);
    int64_t atHandle = -1, atOp = -1;
    auto slow = f.owner->StartRoutine(Child(2));
    f.owner->StartRoutine(Record(f.h.Engine(), atHandle, slow));
    auto load = f.h.Assets().Load("Data/A", engine::AssetKind::Text);
    f.owner->StartRoutine(Record(f.h.Engine(), atOp, load));  // an operation is awaitable as it is
    f.h.StepFrames(5, kDt);
    EXPECT_EQ(atHandle, 2);  // in the same routine phase, after the awaited one ended (registration order)
    EXPECT_EQ(atOp, 3);
}

TEST(Routine, ResumeInRegistrationOrderAndStartsInAPassWaitForTheNextOne) {
    Fixture f;
    std::vector<std::string> order;
    auto tick = [](std::vector<std::string>& out, std::string name, int frames) -> Routine {
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame();
            out.push_back(name);
        }
    };
    // The first routine waits longer at first, yet keeps its place ahead of the second.
    f.owner->StartRoutine([](std::vector<std::string>& out, Owner* owner, auto& tick) -> Routine {
        co_await engine::NextFrame();
        out.push_back("first");
        owner->StartRoutine(tick(out, "late", 1));  // starts inside the routine phase: resumes next frame
        co_await engine::NextFrame();
        out.push_back("first");
    }(order, f.owner, tick));
    f.owner->StartRoutine(tick(order, "second", 2));
    f.h.Step(kDt);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    f.h.Step(kDt);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first", "second", "late"}));
}

TEST(Routine, NestedExceptionIsRethrownAtTheAwait) {
    Fixture f;
    std::string caught;
    f.owner->StartRoutine([](std::string& out) -> Routine {
        try {
            co_await []() -> Routine {
                co_await engine::NextFrame();
                throw std::runtime_error("child broke");
            }();
        } catch (const std::runtime_error& ex) {
            out = ex.what();
        }
    }(caught));
    f.h.StepFrames(2, kDt);
    EXPECT_EQ(caught, "child broke");
}

TEST(Routine, UnhandledExceptionEndsTheRoutineAndLogsTheOwnerPath) {
    Fixture f;
    testsupport::LogCapture log;
    auto handle = f.owner->StartRoutine([]() -> Routine {
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    }());
    int ticks = 0;
    f.owner->StartRoutine([](int& t) -> Routine {
        while (true) {
            co_await engine::NextFrame();
            ++t;
        }
    }(ticks));
    f.h.StepFrames(3, kDt);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Holder/Child"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_EQ(ticks, 3) << "other routines go on";
}

// Sets a flag when the routine's frame is destroyed; reads the owner then, which must still be alive.
struct FrameGuard {
    bool* destroyed;
    Owner* owner;
    ~FrameGuard() { *destroyed = owner->GetNode() != nullptr; }
};

Routine Forever(bool* destroyed, Owner* owner, int* ticks) {
    FrameGuard guard{destroyed, owner};
    while (true) {
        co_await engine::NextFrame();
        ++*ticks;
    }
}

TEST(Routine, StopsWithDeactivationAndDestructionOfTheOwner) {
    {
        Fixture f;
        bool destroyed = false;
        int ticks = 0;
        auto handle = f.owner->StartRoutine(Forever(&destroyed, f.owner, &ticks));
        f.h.StepFrames(2, kDt);
        f.node->SetActive(false);  // an ancestor of the owner
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_TRUE(destroyed);
        f.node->SetActive(true);
        f.h.StepFrames(2, kDt);
        EXPECT_EQ(ticks, 2) << "a stopped routine does not come back with reactivation";
        EXPECT_EQ(f.h.Engine().RoutineCount(), 0u);
    }
    {
        Fixture f;
        bool destroyed = false;
        int ticks = 0;
        auto handle = f.owner->StartRoutine(Forever(&destroyed, f.owner, &ticks));
        f.h.Engine().Destroy(f.owner);
        f.h.Step(kDt);
        EXPECT_EQ(ticks, 1) << "the owner keeps its routines until the end of the frame";
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_TRUE(destroyed);
    }
    {
        Fixture f;
        bool destroyed = false;
        int ticks = 0;
        auto handle = f.owner->StartRoutine(Forever(&destroyed, f.owner, &ticks));
        handle.Stop();
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_TRUE(destroyed);
    }
}

TEST(Routine, StartingOnAnInactiveOwnerFails) {
    Fixture f;
    testsupport::LogCapture log;
    f.node->SetActive(false);
    bool ran = false;
    auto handle = f.owner->StartRoutine([](bool& r) -> Routine {
        r = true;
        co_return;
    }(ran));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Holder/Child"));
}

TEST(Routine, DelayedCallFiresOnAnInactiveNodeButNotAfterDestroy) {
    Fixture f;
    int fired = 0;
    f.owner->DelayCall(0.25, [&] { ++fired; });
    f.node->SetActive(false);
    f.h.StepFrames(1, kDt);
    EXPECT_EQ(fired, 0);
    f.h.StepFrames(1, kDt);
    EXPECT_EQ(fired, 1);
    f.h.StepFrames(3, kDt);
    EXPECT_EQ(fired, 1);

    f.owner->DelayCall(0.125, [&] { ++fired; });
    f.h.Engine().DestroyImmediate(f.owner);
    f.h.StepFrames(3, kDt);
    EXPECT_EQ(fired, 1);
}

}  // namespace
