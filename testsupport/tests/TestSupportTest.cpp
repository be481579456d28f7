/*
 * Runs the test helpers against real folders, processes and time. The folder tests make temporary
 * directories on disk, and one of them forks children and kills them, so that RemoveAbandoned has
 * something to clear. The data test reads a small sample from the source tree, and the clock tests
 * compare Parse with a table and read Now from a fixed, a running and a client-driven clock. The
 * tests share no variables, so they can run in any order. The last one sleeps for over a second.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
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
    // Declared outside the block so that the path outlives both TempDir objects and can be checked
    // after their destructors have run.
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

// A test process killed at its time limit runs no destructor: the next process's first helper removes what it
// left, and nothing of a process that still runs, nor any other folder.
TEST(TempDirTest, TheFoldersOfAKilledProcessGoAndThoseOfARunningOneStay) {
    // The children's folders are made in here, so a RemoveAbandoned count cannot include folders
    // of other test runs.
    const TempDir parent;
    namespace fs = std::filesystem;
    // A child process makes its helper's folder in `parent`, says where, and waits to be killed.
    auto startChild = [&](pid_t& pid) {
        // The pipe also synchronises: the parent reads until the newline, which the child writes
        // only after its folder and file exist, so no sleep is needed.
        std::array<int, 2> pipe{};
        EXPECT_EQ(::pipe(pipe.data()), 0);
        pid = ::fork();
        // The child never leaves this branch. It pauses until it is killed or ends by _exit, so it
        // does not go on to run the rest of the test a second time.
        if (pid == 0) {
            ::close(pipe[0]);
            ::setenv("TMPDIR", parent.Path().c_str(), 1);
            const TempDir* held = new TempDir;  // never destroyed: the child ends by its kill
            testsupport::WriteFile(*held / "data.txt", "x");
            const std::string path = held->Path().string() + "\n";
            if (::write(pipe[1], path.data(), path.size()) < 0) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(pipe[1]);
        // A child that ends early closes the last write end, because the parent has closed its
        // own. The read then returns 0 and the directory assertions below fail instead of the test
        // hanging.
        std::string path;
        char c = 0;
        while (::read(pipe[0], &c, 1) == 1 && c != '\n') path += c;
        ::close(pipe[0]);
        return fs::path(path);
    };
    pid_t killed = -1, running = -1;
    auto end = [](pid_t& pid) {
        // The guard matters: kill with -1 would signal every process the user may signal. waitpid
        // returns only once the child has ended, so the next RemoveAbandoned does not race with
        // its exit.
        if (pid > 0) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
        // Makes a second call for the same child do nothing, as happens when Ender runs after the
        // explicit ends below.
        pid = -1;
    };
    // A failed ASSERT returns from the test at once, and this destructor still ends the children.
    // It is declared after `parent`, so it runs before that folder is removed.
    struct Ender {
        std::function<void()> run;
        ~Ender() { run(); }
    } ender{[&] { end(killed), end(running); }};
    const fs::path killedFolder = startChild(killed);
    const fs::path runningFolder = startChild(running);
    ASSERT_TRUE(fs::is_directory(killedFolder)) << killedFolder;
    ASSERT_TRUE(fs::is_directory(runningFolder)) << runningFolder;
    // Another scheme's folder and a plain file with the helpers' prefix are not the helpers' to remove.
    fs::create_directory(parent / "pawnline-test-Ab12Cd");
    testsupport::WriteFile(parent / (std::string(TempDir::kPrefix) + "note"), "kept");

    // The result counts the folders removed: 0 while both children run, then 1 after each kill.
    EXPECT_EQ(TempDir::RemoveAbandoned(parent.Path()), 0u) << "both children still run";
    end(killed);
    EXPECT_EQ(TempDir::RemoveAbandoned(parent.Path()), 1u);
    EXPECT_FALSE(fs::exists(killedFolder));
    EXPECT_TRUE(fs::exists(runningFolder / "data.txt"));
    EXPECT_TRUE(fs::is_directory(parent / "pawnline-test-Ab12Cd"));
    EXPECT_TRUE(fs::exists(parent / (std::string(TempDir::kPrefix) + "note")));

    end(running);
    EXPECT_EQ(TempDir::RemoveAbandoned(parent.Path()), 1u);
    EXPECT_FALSE(fs::exists(runningFolder));
}

TEST(TestDataTest, ReadsFromTheSourceTreeAndNamesAMissingFile) {
    EXPECT_EQ(ReadTestFile("testsupport/tests/data/sample.txt"), "fixture: 42");
    // "fixture: 42" is 11 characters, so the sample must have no newline at its end; an editor
    // that adds one breaks this count.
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
    // The first value can be checked by hand: 66 years of 365 days plus 16 leap days are 24106
    // days, and times 86400 that is 2'082'758'400. A parsed 0 is a valid time and differs from
    // nullopt.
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
    // Shared with the clock's lambda, so that writing a new value here moves the clock.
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
    // Longer than one second, so a clock that counts whole seconds must have advanced by at least
    // one.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(fixed.Now(), 1'700'000'000);
    EXPECT_EQ(running.Start(), 2'082'758'400);
    EXPECT_GE(running.Now(), 2'082'758'400 + 1);
    // The wide upper bound leaves room for a loaded machine that wakes the thread late.
    EXPECT_LE(running.Now(), 2'082'758'400 + 60);
    EXPECT_EQ(following.Now(), 1'002) << "1.1 s of real time later";
    EXPECT_EQ(following.Start(), 1'000);
}
