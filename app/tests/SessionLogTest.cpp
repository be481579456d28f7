// The played session's two runs and the start-up alone, against the loopback server answering as the
// development server does, log no error line: every asset, template and table row they load is in the sample
// content. A line that stays is listed below with its reason; any other error or warning fails the test.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/StartupRun.h"
#include "app/tests/StartupRunFixture.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempDir.h"

namespace {

// Lines the runs may log, each with why it stays.
struct KnownLine {
    engine::LogLevel level;
    const char* fragment;
    const char* reason;
};
const KnownLine kKnownLines[] = {
    {engine::LogLevel::Warning, "Playlist not found or empty: ",
     "the sample content carries no music: the sound manager names each scene's missing playlist"},
    {engine::LogLevel::Warning, "No packed catalogue to seed the catalogue cache with.",
     "the sample catalogue is a folder; a first start on an empty data folder has no packed catalogue"},
};

bool Known(const testsupport::LogCapture::Entry& entry) {
    for (const KnownLine& known : kKnownLines)
        if (entry.level == known.level && entry.text.find(known.fragment) != std::string::npos) return true;
    return false;
}

// The captured error and warning lines that are not known, one a line, for the failure message; empty when
// there are none.
std::string Unexpected(const testsupport::LogCapture& log) {
    std::string listed;
    for (const testsupport::LogCapture::Entry& entry : log.Entries()) {
        if (entry.level != engine::LogLevel::Error && entry.level != engine::LogLevel::Warning) continue;
        if (Known(entry)) continue;
        listed += std::string(entry.level == engine::LogLevel::Error ? "[Error] " : "[Warning] ") + entry.text + "\n";
    }
    return listed;
}

using SessionLogTest = startuptest::PlayedSessionRun;

TEST_F(SessionLogTest, BothSessionRunsAndTheStartUpLogNoErrorOrWarningButTheKnownOnes) {
    const char* runs[] = {"the first session run", "the second session run"};
    for (const char* run : runs) {
        SCOPED_TRACE(run);
        testsupport::LogCapture log;
        std::string text;
        ASSERT_EQ(RunOnce(text), 0) << text << lastErr;
        ASSERT_NE(text.find("\nsession complete\n"), std::string::npos) << text;
        EXPECT_EQ(Unexpected(log), "");
    }

    // The start-up alone, as ./dev run --startup plays it, on a data folder of its own: a new guest to the city.
    testsupport::TempDir startupData;
    testsupport::LogCapture log;
    startuptest::TrafficWait wait{server};
    app::StartupRunOptions o = options;
    o.dataDir = startupData.Path();
    o.guest = o.agree = true;
    o.betweenFrames = [&](engine::Engine& engine) { wait(engine); };
    std::ostringstream runOut, runErr;
    ASSERT_EQ(app::RunStartup(o, runOut, runErr), 0) << runOut.str() << runErr.str();
    EXPECT_NE(runOut.str().find("ended in scene City, screen Hud"), std::string::npos) << runOut.str();
    EXPECT_EQ(Unexpected(log), "");
}

}  // namespace
