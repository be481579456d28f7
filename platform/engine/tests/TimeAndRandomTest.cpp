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

// A seeded source's ids are pinned text: the battle's units and the commands take their ids from it, and a
// replay or a test that seeds it expects the same ids, each byte in its place and the version and variant set.
TEST(EngineRandom, SeededGuidSourcesGiveTheirKnownTexts) {
    const struct {
        uint64_t seed;
        const char* first;
        const char* second;
    } cases[] = {
        {0, "3edc41cb-c537-4828-8bf9-403e7c3afdfd", "b9e832f0-1732-410a-aefc-e3ce0369f598"},
        {1, "686f68bb-5fbd-4522-8efa-18235092eb22", "9a45e67a-e7d1-4273-8ec0-357905d86105"},
        {42, "d6e2e56e-7ddf-41c1-a802-25b9b98f97a3", "0a7b5e0e-7f96-4cc0-8ed3-1a8a3fc4e222"},
        {~uint64_t{0}, "64c8fb23-7a4a-4206-8445-dd620611c9b7", "97593519-67b6-4709-a674-7c9960809783"},
    };
    for (const auto& c : cases) {
        engine::GuidSource source(c.seed);
        EXPECT_EQ(source.NewGuid(), c.first) << c.seed;
        EXPECT_EQ(source.NewGuid(), c.second) << c.seed;
    }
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
