/*
 * Checks the application object on its own, without an engine: what it records when asked to quit
 * or open an address, its device defaults, and how screen size and safe area depend on each other.
 * Each test builds a fresh instance, so no setting carries over.
 */
#include "platform/engine/Application.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "testsupport/LogCapture.h"

namespace {

TEST(ApplicationTest, QuitAndOpenAddressAreRecordedInOrder) {
    testsupport::LogCapture log;
    engine::Application app;
    EXPECT_FALSE(app.QuitRequested());
    app.OpenAddress("market://details?id=com.pawnline.client");
    app.OpenAddress("https://example.invalid/terms");
    app.Quit(3);
    // A repeated quit is accepted but logs nothing more, which is why the info count below is
    // three and not four.
    app.Quit(3);
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(app.ExitCode(), 3);
    EXPECT_EQ(app.OpenedAddresses(),
              (std::vector<std::string>{"market://details?id=com.pawnline.client", "https://example.invalid/terms"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 3u);  // one line per address, one for the first quit
}

TEST(ApplicationTest, DeviceDefaultsAndSettings) {
    engine::Application app;
    EXPECT_EQ(app.Version(), PAWNLINE_VERSION);
    EXPECT_FALSE(app.PackageId().empty());
    EXPECT_EQ(app.Platform(), engine::RuntimePlatform::Android);
    EXPECT_TRUE(app.IsMobilePlatform());
    // Enum values are compared as plain numbers, so renumbering the languages fails here even if
    // the names still match.
    EXPECT_EQ(static_cast<int32_t>(app.DeviceLanguage()), 10);
    EXPECT_EQ(static_cast<int32_t>(engine::SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int32_t>(engine::SystemLanguage::Unknown), 42);

    app.SetPlatform(engine::RuntimePlatform::Desktop);
    EXPECT_FALSE(app.IsMobilePlatform());
    app.SetTargetFrameRate(60);
    EXPECT_EQ(app.TargetFrameRate(), 60);

    EXPECT_FALSE(app.IsEditor());
    EXPECT_EQ(app.SleepTimeout(), engine::Application::SystemSetting);
    app.SetSleepTimeout(engine::Application::NeverSleep);
    EXPECT_EQ(app.SleepTimeout(), -1);
    EXPECT_EQ(engine::Application::SystemSetting, -2);
}

TEST(ApplicationTest, ScreenAndSafeArea) {
    engine::Application app;
    EXPECT_GT(app.ScreenWidth(), 0);
    EXPECT_EQ(app.SafeArea(), (engine::ScreenArea{0, 0, float(app.ScreenWidth()), float(app.ScreenHeight())}));
    app.SetSafeArea({102, 0, 2454, 1242});
    EXPECT_EQ(app.SafeArea(), (engine::ScreenArea{102, 0, 2454, 1242}));
    // A new screen size discards the safe area set above and makes it the full screen again, so a
    // custom area must be set after the size.
    app.SetScreenSize(1920, 1080);
    EXPECT_EQ(app.ScreenWidth(), 1920);
    EXPECT_EQ(app.ScreenHeight(), 1080);
    EXPECT_EQ(app.SafeArea(), (engine::ScreenArea{0, 0, 1920, 1080}));
    // A zero width is refused before anything is stored; the width of 1920 is still there
    // afterwards.
    EXPECT_THROW(app.SetScreenSize(0, 1080), ArgumentOutOfRangeException);
    EXPECT_EQ(app.ScreenWidth(), 1920);
}

}  // namespace
