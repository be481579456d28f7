#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "testsupport/EngineHarness.h"

namespace {

TEST(EngineHarness, StepsFramesSecondsAndUntil) {
    testsupport::EngineHarness h;
    h.StepFrames(3);
    EXPECT_EQ(h.Engine().FrameCount(), 3);
    h.StepSeconds(1.0, 0.1);
    EXPECT_EQ(h.Engine().FrameCount(), 13);
    EXPECT_NEAR(h.Engine().RealtimeSinceStartup(), 1.05, 1e-9);
    EXPECT_TRUE(h.RunUntil([&] { return h.Engine().FrameCount() == 20; }, 10));
    EXPECT_FALSE(h.RunUntil([] { return false; }, 5));
    EXPECT_EQ(h.Engine().FrameCount(), 25);
    EXPECT_TRUE(std::filesystem::is_directory(h.DataFolder()));
}

TEST(EngineHarness, RunUntilExternalSeesPushesFromAnotherThreadWithoutSleeping) {
    testsupport::EngineHarness h;
    std::mutex mutex;
    std::vector<int> queue;  // what another thread hands to the main thread
    std::vector<int> drained;
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i) {
            {
                std::lock_guard lock(mutex);
                queue.push_back(i);
            }
            h.NotifyExternal();
        }
    });
    bool ok = h.RunUntilExternal(
        [&] {
            std::lock_guard lock(mutex);
            drained.insert(drained.end(), queue.begin(), queue.end());
            queue.clear();
            return drained.size() == 3;
        },
        std::chrono::seconds(10));
    worker.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(drained, (std::vector<int>{1, 2, 3}));

    // Work that needs frames after the push still completes: frames go on while waiting.
    int64_t pushedAt = -1;
    std::atomic<bool> pushed{false};
    std::thread late([&] {
        pushed = true;
        h.NotifyExternal();
    });
    bool done = h.RunUntilExternal(
        [&] {
            if (pushed && pushedAt < 0) pushedAt = h.Engine().FrameCount();
            return pushedAt >= 0 && h.Engine().FrameCount() >= pushedAt + 3;
        },
        std::chrono::seconds(10));
    late.join();
    EXPECT_TRUE(done);

    // Nothing comes: false once the real timeout passes.
    EXPECT_FALSE(h.RunUntilExternal([] { return false; }, std::chrono::milliseconds(20)));
}

}  // namespace

namespace {

TEST(EngineHarness, InstallsTheMainThreadWakerForItsLifetime) {
    std::atomic<int> outerWakes = 0;
    engine::SetMainThreadWaker([&] { ++outerWakes; });
    {
        testsupport::EngineHarness h;
        std::thread worker([] { engine::WakeMainThread(); });
        worker.join();
        EXPECT_EQ(outerWakes.load(), 0);  // the harness's waker took the wake
    }
    engine::WakeMainThread();
    EXPECT_EQ(outerWakes.load(), 1);  // the previous waker is back once the harness has gone
    engine::SetMainThreadWaker(nullptr);
}

}  // namespace
