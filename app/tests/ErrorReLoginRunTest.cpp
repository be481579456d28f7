// A request the development server refuses with the common code in the running client: the client clears its
// screens, goes back to the city and logs in again; afterwards the screens still open by name, the design
// tables still answer and the city's forced pop-ups and HUD run without an error line.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/alliance/commands/UserAllianceCommands.h"
#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ServerClock.h"
#include "testsupport/SessionAnswers.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using startuptest::Shown;

size_t LoginsWithReason(const testsupport::GameServer& server, const std::string& reason) {
    size_t n = 0;
    for (const auto& request : server.Requests())
        n += request.name == "login" && request.parameters.dump().find(reason) != std::string::npos;
    return n;
}

// The device's clock is the frames' manual clock and the server's follows it, so a login after the refusals
// hands out a later time than the commands before it were stamped with, as a real server's would.
class ErrorReLoginRunTest : public startuptest::SessionServerRun {
protected:
    void SetUp() override {
        SessionServerRun::SetUp();
        Foundation::Utility::SetClock(options.clock);
        testsupport::SessionAnswers::Serve(
            server, store, testsupport::ServerClock::Following(kServerTime, [clock = options.clock] {
                return std::llround(clock->RealtimeSeconds() * 1000);
            }));
    }
    void TearDown() override {
        Foundation::Utility::SetClock(nullptr);
        SessionServerRun::TearDown();
    }
};

TEST_F(ErrorReLoginRunTest, AfterARefusedRequestTheReLoggedClientOpensItsScreensWithoutErrorLines) {
    size_t registeredBefore = 0, registeredAfter = 0;
    std::vector<std::string> errors;
    std::string failed;
    bool reLogged = false, hudBack = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        registeredBefore = UiManager::RegisteredCount();
        testsupport::LogCapture log;
        // A player the development server does not hold: refused with the common code.
        std::make_shared<UserShowPlayerCommand>(Foundation::Utility::GetServerTimeStamp(),
                                                UserDataUpdateManager::UserDataInstance, "nobody-here", std::string(),
                                                GdsEnumSpecialTeamType::None, std::string())
            ->Execute();
        reLogged = city.Until([&] { return LoginsWithReason(server, "error_re_login") == 1; });
        // The re-login's answer lands, then the city's forced pop-ups come as after any login.
        hudBack = reLogged && city.Until([] { return startuptest::Hud() != nullptr; });
        if (hudBack) city.ClosePopups();
        registeredAfter = UiManager::RegisteredCount();
        for (const auto& entry : log.Entries())
            if (entry.level >= engine::LogLevel::Error && entry.text.find("show_player") == std::string::npos)
                errors.push_back(entry.text);
        failed = city.failed;
        return reLogged && hudBack ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(reLogged) << "no re-login after the refusal";
    EXPECT_TRUE(hudBack) << "the HUD did not come back";
    EXPECT_EQ(registeredBefore, ScreenRegistry::Entries().size());
    EXPECT_EQ(registeredAfter, ScreenRegistry::Entries().size()) << "the screen registry lost names";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Refusals past the error window's limit bring the error dialogue; its button reloads the client, which logs in
// again from the start and comes back to the city with its registry, its tables and its forced pop-ups.
TEST_F(ErrorReLoginRunTest, TheErrorDialoguesReloadEndsInACityWhoseScreensOpenWithoutErrorLines) {
    std::vector<std::string> errors;
    std::string failed;
    bool dialogue = false, tapped = false, back = false;
    size_t registeredAfter = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        testsupport::LogCapture log;
        for (int i = 0; i <= ViewRespondListener::ErrorsBeforeDialogue; ++i) {
            std::make_shared<UserShowPlayerCommand>(Foundation::Utility::GetServerTimeStamp(),
                                                    UserDataUpdateManager::UserDataInstance, "nobody-here",
                                                    std::string(), GdsEnumSpecialTeamType::None, std::string())
                ->Execute();
            city.Until([&] { return LoginsWithReason(server, "error_re_login") == static_cast<size_t>(i + 1) ||
                                    Shown(UiLayer::GetUiNode("PreloadErrorDialogue")); });
        }
        const auto button = []() -> std::string {
            engine::Node* node = UiLayer::GetUiNode("PreloadErrorDialogue");
            if (!Shown(node)) return {};
            std::vector<engine::Button*> buttons;
            node->GetComponentsInChildren<engine::Button>(buttons);
            for (engine::Button* b : buttons)
                if (b->GetNode()->Name() == "Button") return startuptest::PathOf(b);
            return {};
        };
        dialogue = city.Until([&] { return !button().empty(); });
        tapped = dialogue && city.Tap(button, "the error dialogue's reload");
        // The reload replaces the world: the HUD of the new city, every loading step done.
        back = tapped && city.Until([] {
            return startuptest::Hud() != nullptr && LoadingItemBase::AllComplete() &&
                   !LoadingItemBase::AllLoadingItems().empty();
        });
        if (back) city.ClosePopups();
        registeredAfter = UiManager::RegisteredCount();
        for (const auto& entry : log.Entries())
            if (entry.level >= engine::LogLevel::Error && entry.text.find("show_player") == std::string::npos)
                errors.push_back(entry.text);
        failed = city.failed;
        return back ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(dialogue) << "no error dialogue after the refusals";
    EXPECT_TRUE(tapped);
    EXPECT_TRUE(back) << "the reloaded client did not come back to the city";
    EXPECT_EQ(registeredAfter, ScreenRegistry::Entries().size()) << "the screen registry lost names";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
