#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "testsupport/EngineHarness.h"

namespace {

// xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx, lower case, y one of 8, 9, a, b
void ExpectWellFormedGuid(const std::string& g) {
    ASSERT_EQ(g.size(), 36u) << g;
    for (size_t i = 0; i < g.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(g[i], '-') << g;
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(g[i])) && !std::isupper(g[i])) << g;
    }
    EXPECT_EQ(g[14], '4') << g;
    EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos) << g;
}

TEST(EngineTime, ScaledUnscaledRealAndMaximumDelta) {
    testsupport::EngineHarness h;
    engine::Engine& e = h.Engine();
    h.Step(0.25);
    EXPECT_EQ(e.FrameCount(), 1);
    EXPECT_DOUBLE_EQ(e.DeltaTime(), 0.25);
    h.SetTimeScale(2);
    h.Step(0.25);
    EXPECT_DOUBLE_EQ(e.DeltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(e.UnscaledDeltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(e.Time(), 0.75);
    EXPECT_DOUBLE_EQ(e.UnscaledTime(), 0.5);
    EXPECT_DOUBLE_EQ(e.RealtimeSinceStartup(), 0.5);
    // Real time is read live: it moves within a frame only when the test moves the clock.
    h.AdvanceRealTime(3);
    EXPECT_DOUBLE_EQ(e.RealtimeSinceStartup(), 3.5);
    EXPECT_DOUBLE_EQ(e.Time(), 0.75);
    // A long frame is cut to the maximum delta.
    h.SetTimeScale(1);
    e.SetMaximumDeltaTime(0.1);
    h.Step(5);
    EXPECT_DOUBLE_EQ(e.DeltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(e.UnscaledDeltaTime(), 5);
    EXPECT_DOUBLE_EQ(e.Time(), 0.85);
    h.SetTimeScale(0);
    h.Step(0.1);
    EXPECT_DOUBLE_EQ(e.DeltaTime(), 0);
    EXPECT_EQ(e.FrameCount(), 4);
    EXPECT_EQ(e.UnixMillis(), h.Clock().UnixMillis());
    EXPECT_EQ(e.UtcOffsetSeconds(), 0);
}

TEST(EngineRandom, SeededSourcesRepeatAndGuidsAreWellFormed) {
    testsupport::EngineHarness a;
    testsupport::EngineHarness b;
    std::vector<int32_t> drawsA, drawsB;
    for (int i = 0; i < 50; ++i) {
        drawsA.push_back(a.Engine().GetRandom().Range(0, 6));
        drawsB.push_back(b.Engine().GetRandom().Range(0, 6));
    }
    EXPECT_EQ(drawsA, drawsB);
    EXPECT_EQ(std::set<int32_t>(drawsA.begin(), drawsA.end()), (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(a.Engine().GetRandom().Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        float v = a.Engine().GetRandom().Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
    std::string g = a.Engine().NewGuid();
    EXPECT_EQ(g, b.Engine().NewGuid());
    ExpectWellFormedGuid(g);
    EXPECT_NE(g, a.Engine().NewGuid());
}

// Without an engine, ids come from one source per thread: each call draws on, so none repeats.
TEST(EngineRandom, ThreadGuidsAreWellFormedAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string g = engine::NewThreadGuid();
        if (i < 10) ExpectWellFormedGuid(g);
        EXPECT_TRUE(seen.insert(g).second) << g;
    }
}

}  // namespace
