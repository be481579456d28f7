#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testsupport/ServerClock.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"

using namespace testsupport;

TEST(TempDirTest, MadePerInstanceAndRemovedWithItsContent) {
    std::filesystem::path kept;
    {
        TempDir first;
        TempDir second;
        EXPECT_NE(first.Path(), second.Path());
        ASSERT_TRUE(std::filesystem::is_directory(first.Path()));
        std::filesystem::create_directories(first / "nested/deeper");
        WriteFile(first / "nested/deeper/file.txt", "x");
        EXPECT_EQ(ReadFile(first / "nested/deeper/file.txt"), "x");
        kept = first.Path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(TestDataTest, ReadsFromTheSourceTreeAndNamesAMissingFile) {
    EXPECT_EQ(ReadTestFile("testsupport/tests/data/sample.txt"), "fixture: 42");
    EXPECT_EQ(ReadTestBytes("testsupport/tests/data/sample.txt").size(), 11u);
    try {
        ReadTestFile("testsupport/tests/data/absent.txt");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("absent.txt"), std::string::npos);
    }
}

// The development server's --at: a UTC date and time or unix seconds; anything else reads as none.
TEST(ServerClockTest, ReadsAUtcTimeOrUnixSecondsAndRefusesAnythingElse) {
    const std::vector<std::pair<std::string, std::optional<int64_t>>> cases = {
        {"2036-01-01T00:00:00", 2'082'758'400},
        {"1970-01-01T00:00:00", 0},
        {"2024-02-29T23:59:59", 1'709'251'199},
        {"2082758400", 2'082'758'400},
        {"0", 0},
        {"", std::nullopt},
        {"2023-02-29T00:00:00", std::nullopt},  // not a leap year
        {"2036-13-01T00:00:00", std::nullopt},
        {"2036-01-01T24:00:00", std::nullopt},
        {"2036-01-01 00:00:00", std::nullopt},
        {"2036-01-01", std::nullopt},
        {"2036-01-01T00:00:00Z", std::nullopt},
        {"-5", std::nullopt},
        {"12a", std::nullopt},
        {"99999999999999999999", std::nullopt},  // past 64 bits
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(ServerClock::Parse(text), seconds) << text;
}

TEST(ServerClockTest, AFixedClockKeepsItsTimeARunningOneGoesOnInRealTimeAndAFollowingOneWithItsClient) {
    const ServerClock fixed = ServerClock::Fixed(1'700'000'000);
    const ServerClock running = ServerClock::RunningFrom(2'082'758'400);
    auto clientMilliseconds = std::make_shared<int64_t>(0);
    const ServerClock following = ServerClock::Following(1'000, [clientMilliseconds] { return *clientMilliseconds; });
    // A client's clock moves by its frames alone; real time does not move it.
    for (const auto& [milliseconds, seconds] : std::vector<std::pair<int64_t, int64_t>>{
             {0, 1'000}, {999, 1'000}, {1'000, 1'001}, {61'500, 1'061}, {-5, 1'000}}) {
        *clientMilliseconds = milliseconds;
        EXPECT_EQ(following.Now(), seconds) << milliseconds << " ms";
    }
    *clientMilliseconds = 2'000;
    EXPECT_LE(running.Now(), 2'082'758'400 + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(fixed.Now(), 1'700'000'000);
    EXPECT_EQ(running.Start(), 2'082'758'400);
    EXPECT_GE(running.Now(), 2'082'758'400 + 1);
    EXPECT_LE(running.Now(), 2'082'758'400 + 60);
    EXPECT_EQ(following.Now(), 1'002) << "1.1 s of real time later";
    EXPECT_EQ(following.Start(), 1'000);
}
