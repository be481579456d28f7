#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/HttpScriptedBackend.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Web.h"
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

TEST(EngineHarness, WebRequestsCompleteInTheFrameAfterTheRequest) {
    using testsupport::EngineHarness;
    EngineHarness h;
    h.Http().ReplyText("http://config/", 200, "{\"ok\":1}");
    std::vector<int64_t> seen;
    auto op = h.Engine().GetWeb().Get("http://config/get_config/", 5,
                                      [&](const engine::HttpOperation&) { seen.push_back(h.Engine().FrameCount()); });
    EXPECT_TRUE(seen.empty());  // never inside the requesting call
    const int64_t requested = h.Engine().FrameCount();
    ASSERT_TRUE(h.RunUntil([&] { return !seen.empty(); }, 5));
    EXPECT_EQ(seen, std::vector<int64_t>{requested + 1});
    EXPECT_EQ(op->Result().status, 200);
}

TEST(EngineHarness, StoredSettingsLiveInTheDataFolderAcrossEngines) {
    using testsupport::TempDir;
    TempDir folder;
    auto makeEngine = [&] {
        engine::EngineOptions o;
        o.clock = std::make_shared<engine::ManualClock>();
        o.dataFolder = folder.Path();
        o.httpBackend = std::make_unique<engine::HttpScriptedBackend>();
        return std::make_unique<engine::Engine>(std::move(o));
    };
    {
        auto first = makeEngine();
        first->GetSettings().SetInt("Volume", 7);
        first->GetSettings().SetString("Account", "player-1");
        ASSERT_TRUE(first->GetSettings().Save());
    }
    auto second = makeEngine();
    EXPECT_EQ(second->GetSettings().GetInt("Volume"), 7);
    EXPECT_EQ(second->GetSettings().GetString("Account"), "player-1");
    EXPECT_EQ(second->GetFiles().DataPath(), std::filesystem::absolute(folder.Path()));
}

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
