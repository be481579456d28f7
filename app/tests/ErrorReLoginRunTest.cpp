// A request the development server refuses with the common code in the running client: the client clears its
// screens, goes back to the city and logs in again; afterwards the screens still open by name, the design
// tables still answer and the city's forced pop-ups and HUD run without an error line.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/RoadLines.h"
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

// A refusal of the development server: a player it does not hold.
void RefuseShowPlayer() {
    std::make_shared<UserShowPlayerCommand>(Foundation::Utility::GetServerTimeStamp(),
                                            UserDataUpdateManager::UserDataInstance, "nobody-here", std::string(),
                                            GdsEnumSpecialTeamType::None, std::string())
        ->Execute();
}

struct ReloadSteps {
    bool dialogue = false, tapped = false, back = false;
};

// Refusals past the error window's limit until the error dialogue shows, its button tapped, and the reloaded
// client back in the city with every loading step done.
ReloadSteps ReloadThroughErrorDialogue(startuptest::CityDriver& city, const testsupport::GameServer& server) {
    ReloadSteps steps;
    for (int i = 0; i <= ViewRespondListener::ErrorsBeforeDialogue; ++i) {
        RefuseShowPlayer();
        city.Until([&] {
            return LoginsWithReason(server, "error_re_login") == static_cast<size_t>(i + 1) ||
                   Shown(UiLayer::GetUiNode("PreloadErrorDialogue"));
        });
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
    steps.dialogue = city.Until([&] { return !button().empty(); });
    steps.tapped = steps.dialogue && city.Tap(button, "the error dialogue's reload");
    // The reload replaces the world: the HUD of the new city, every loading step done.
    steps.back = steps.tapped && city.Until([] {
        return startuptest::Hud() != nullptr && LoadingItemBase::AllComplete() &&
               !LoadingItemBase::AllLoadingItems().empty();
    });
    if (steps.back) city.ClosePopups();
    return steps;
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
        RefuseShowPlayer();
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
    ReloadSteps steps;
    size_t registeredAfter = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        testsupport::LogCapture log;
        steps = ReloadThroughErrorDialogue(city, server);
        registeredAfter = UiManager::RegisteredCount();
        for (const auto& entry : log.Entries())
            if (entry.level >= engine::LogLevel::Error && entry.text.find("show_player") == std::string::npos)
                errors.push_back(entry.text);
        failed = city.failed;
        return steps.back ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(steps.dialogue) << "no error dialogue after the refusals";
    EXPECT_TRUE(steps.tapped);
    EXPECT_TRUE(steps.back) << "the reloaded client did not come back to the city";
    EXPECT_EQ(registeredAfter, ScreenRegistry::Entries().size()) << "the screen registry lost names";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The road's printer made before the reload still hears the reloaded client: its requests, its refusals (each
// counted once) and its tips.
TEST_F(ErrorReLoginRunTest, TheRoadLinesPrintAndCountTheRefusalsAndRequestsOfTheReloadedClient) {
    std::ostringstream lines;
    std::vector<std::string> refused;
    std::string failed, afterReload;
    int tipsBefore = 0, tipsAfter = 0;
    ReloadSteps steps;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        app::RoadLines road(engine, lines, [&](const std::string& name, AbstractCommand::CommandExecuteEnum, int32_t) {
            refused.push_back(name);
        });
        const std::function<void()> observed = [&] {
            step();
            road.Observe();
        };
        startuptest::CityDriver city{engine, observed};
        city.ClosePopups();
        steps = ReloadThroughErrorDialogue(city, server);
        const size_t before = refused.size();
        const std::string::size_type mark = lines.str().size();
        tipsBefore = road.TipsShown();
        RefuseShowPlayer();
        city.Until([&] { return refused.size() > before; });
        city.UntilAnswered();
        afterReload = lines.str().substr(mark);
        tipsAfter = road.TipsShown();
        failed = city.failed;
        return steps.back ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    ASSERT_TRUE(steps.back) << "the reloaded client did not come back to the city";
    EXPECT_EQ(refused, std::vector<std::string>(ViewRespondListener::ErrorsBeforeDialogue + 2, "show_player"))
        << lines.str();
    // The start scene loaded again, and the reloaded client's login and city requests.
    const std::string::size_type reload = lines.str().find("scene Loading\n");
    ASSERT_NE(reload, std::string::npos) << lines.str();
    const std::string reloaded = lines.str().substr(reload);
    EXPECT_NE(reloaded.find("sent login\n"), std::string::npos) << reloaded;
    EXPECT_NE(reloaded.find("sent get_mail\n"), std::string::npos) << reloaded;
    EXPECT_NE(afterReload.find("sent show_player\n"), std::string::npos) << afterReload;
    EXPECT_NE(afterReload.find("refused show_player with code 1000\n"), std::string::npos) << afterReload;
    EXPECT_NE(afterReload.find("tip "), std::string::npos) << afterReload;
    // The count the exploration retries by goes on too.
    EXPECT_GT(tipsAfter, tipsBefore) << afterReload;
}

}  // namespace
