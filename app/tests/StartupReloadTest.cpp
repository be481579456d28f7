// The sample's start-up road with soft reloads at the moments that once left the client stuck, the idle reload
// in the city with its prompt, and the texts of the dialogues the road and the city show, all against the
// loopback server on a real 127.0.0.1 socket and read from the screens as the player sees them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/StartupRunFixture.h"
#include "foundation/StaticResetRegistry.h"
#include "net/ChangeSettingCommand.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/ContentStore.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/GameController.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/SceneRootObj.h"
#include "startup/boot/Startup.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"
#include "startup/loading/LoadingProgressView.h"
#include "startup/reload/ReloadManager.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/StartupAnswers.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/LuckyItemFloatView.h"
#include "ui/dialogues/LuckyItemFloatViewParam.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::TrafficWait;
using Texts = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;
constexpr int64_t kServerTime = 1'700'000'000;
constexpr const char* kGameScenes[] = {"City", "Map", "Battle", "Gve", "GVG"};

// The texts of the active text components under a node, in tree order: what the player reads there.
Texts TextsUnder(engine::Node* node) {
    std::vector<engine::Text*> found;
    node->GetComponentsInChildren<engine::Text>(found);
    Texts texts;
    for (engine::Text* text : found)
        if (!text->text.empty()) texts.push_back(text->text);
    return texts;
}

// The city with the "Hud" open, every step complete and the loading screen gone.
bool InCity(engine::Engine& engine) {
    UiManager* ui = UiManager::Instance();
    GameController* controller = GameController::Instance();
    engine::Node* content = controller ? controller->_content.Get() : nullptr;
    return ui && ui->GetActiveViewName(UiLayerEnum::Base) == std::optional<std::string>("Hud") &&
           engine.ActiveSceneName() == "City" && LoadingItemBase::AllComplete() && content &&
           content->ChildCount() == 0;
}

class StartupReloadTest : public startuptest::StartupRunFixture {
protected:
    void SetUp() override {
        address = "127.0.0.1:" + std::to_string(server.Port());
        testsupport::StartupAnswers::ServeDevelopmentServer(server, address, kServerTime * 1000);
        builtInServers = GameConfig::SocketServerList;
        opsServers = ConnectLoadingItem::OpsServerList;
    }
    void TearDown() override {
        GameConfig::SocketServerList = builtInServers;
        ConnectLoadingItem::OpsServerList = opsServers;
        ConnectionSettings::ResetStaticFields();
    }

    // A first run with the taps: the player is registered and has agreed, so later roads ask nothing.
    // `inCity`, when given, runs once the first session is in the city.
    void Register(const std::function<void()>& inCity = {}) {
        app::StartupRunOptions o = Options();
        o.server = address;
        o.serverKey = testsupport::GameServer::TestKey;
        o.maxFrames = 60 * 120;
        o.guest = o.agree = true;
        if (inCity)
            o.inCity = [&inCity](engine::Engine&, const std::function<void()>&) {
                inCity();
                return 0;
            };
        TrafficWait wait{server};
        o.betweenFrames = std::ref(wait);
        ASSERT_EQ(app::RunStartup(o, out, err), 0) << err.str() << out.str();
    }

    // The client from the start scene on the sample, frame by frame on the manual clock: `each` runs after
    // every frame until it answers true or the frames run out. Steps that fail are collected on the way.
    bool Drive(const std::function<bool(engine::Engine&)>& each, int maxFrames = 60 * 120) {
        ConnectionSettings settings = ConnectionSettings::Current();
        settings.Key = testsupport::GameServer::TestKey;
        ConnectionSettings::Set(std::move(settings));
        GameConfig::SocketServerList = {address};
        ConnectLoadingItem::OpsServerList = {"http://" + address + ConnectLoadingItem::ConfigPath};
        const app::StartupRunOptions o = Options();
        engine::EngineOptions engineOptions;
        engineOptions.clock = clock;
        engineOptions.resources = std::make_shared<engine::FolderContentStore>(o.builtinDir);
        engineOptions.content = std::make_shared<engine::FolderContentStore>(o.catalogueDir);
        engineOptions.dataFolder = o.dataDir;
        engineOptions.contentFolder = o.catalogueDir;
        bool ended = false;
        TrafficWait wait{server};  // outlives the engine, which calls it
        {
            engine::Engine engine(std::move(engineOptions));
            InstallModuleRegistrations();
            Startup::Attach(engine);
            engine.LoadScene("Loading");
            for (int frame = 0; frame < maxFrames && !ended; ++frame) {
                clock->Advance(kFrame);
                engine.Step(kFrame);
                for (const engine::Ref<LoadingItemBase>& step : LoadingItemBase::AllLoadingItems())
                    if (step && step->ErrorHappen &&
                        std::find(failedSteps.begin(), failedSteps.end(), step->ItemName()) == failedSteps.end())
                        failedSteps.push_back(step->ItemName());
                ended = each(engine);
                wait(engine);
            }
        }
        StaticResetRegistry::ResetAll();
        return ended;
    }

    // The end state: the city once, each game scene loaded once with one scene root.
    static void ExpectOneOfEachScene(engine::Engine& engine) {
        std::map<std::string, int> scenes;
        for (engine::Scene* scene : engine.LoadedScenes())
            if (scene != &engine.PersistentScene()) ++scenes[scene->Name()];
        std::map<SceneEnum, int> roots;
        for (SceneRootObj* root : engine.FindComponents<SceneRootObj>(true)) ++roots[root->SceneEnum];
        for (const char* name : kGameScenes) {
            SCOPED_TRACE(name);
            EXPECT_EQ(scenes[name], 1);
        }
        EXPECT_EQ(roots.size(), std::size(kGameScenes));
        for (const auto& [scene, count] : roots) EXPECT_EQ(count, 1) << SceneController::SceneName(scene);
    }

    size_t RequestsNamed(const std::string& name) const {
        size_t n = 0;
        for (const auto& request : server.Requests()) n += request.name == name;
        return n;
    }

    testsupport::GameServer server;
    std::string address;
    std::vector<std::string> builtInServers, opsServers;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::vector<std::string> failedSteps;
};

// A reload while the scene step is loading the game scenes, while the design tables load and while the login
// waits for its answer: each time the reloaded client walks the road again to the city, where every scene
// stands once, and no scene load clashes with one of the world it replaced.
TEST_F(StartupReloadTest, AReloadAtAnyMomentOfTheRoadEndsInTheCity) {
    Register();
    struct Moment {
        const char* what;
        std::function<void(engine::Engine&)> prepare;  // once, after the first frame
        std::function<bool(engine::Engine&)> now;
    };
    const Moment moments[] = {
        {"the login waits for its answer",
         [this](engine::Engine&) {
             server.AddFault({testsupport::GameServer::FaultKind::Hold,
                              static_cast<int32_t>(RequestsNamed("login") + 1), "login"});
         },
         [this](engine::Engine&) { return server.HeldCount() > 0; }},
        // The tables come slowly, so the step spans many frames.
        {"the design tables load", [](engine::Engine& engine) { engine.Assets().SetLatency("Tables/", 10); },
         [](engine::Engine&) {
             for (const engine::Ref<LoadingItemBase>& step : LoadingItemBase::AllLoadingItems())
                 if (step && step->ItemName() == "DesignTables" && step->Progress() > 0 && !step->Complete)
                     return true;
             return false;
         }},
        // Battle's scene comes slowly, so its load is still under way when the reload replaces the world.
        {"the scene step loads the game scenes",
         [](engine::Engine& engine) { engine.Assets().SetLatency("Scenes/Battle", 20); },
         [](engine::Engine& engine) { return engine.GetScene("Map") && !engine.GetScene("Battle"); }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        testsupport::LogCapture log;
        failedSteps.clear();
        int frames = 0;
        bool reloaded = false;
        const bool ended = Drive([&](engine::Engine& engine) {
            if (++frames == 1) moment.prepare(engine);
            if (!reloaded && moment.now(engine)) {
                reloaded = true;
                ReloadManager::Reload();
                return false;
            }
            if (!reloaded || !InCity(engine)) return false;
            ExpectOneOfEachScene(engine);
            return true;
        });
        server.ReleaseHeld();
        EXPECT_TRUE(reloaded);
        EXPECT_TRUE(ended) << "the reloaded client reaches the city";
        EXPECT_EQ(failedSteps, Texts{});
        for (const auto& entry : log.Entries())
            EXPECT_EQ(entry.text.find("already loaded"), std::string::npos) << entry.text;
    }
}

// The road, an idle reload in the city, and the road again: after the reload the prompt holds the loading
// screen with its texts until the player taps its button. Both loading screens show the version line.
TEST_F(StartupReloadTest, AnIdleReloadInTheCityPromptsInThePlayersLanguageAndTheRoadLeadsBackToTheCity) {
    Register();
    int arrivals = 0;
    Texts versions, prompt;
    std::string appVersion;
    engine::NodeRef screenSeen;
    bool tapped = false;
    const bool ended = Drive([&](engine::Engine& engine) {
        appVersion = engine.GetApplication().Version();
        // The version line of each loading screen, once it has one.
        if (GameController* controller = GameController::Instance())
            if (engine::Node* content = controller->_content.Get(); content && content->ChildCount() > 0)
                if (auto* view = content->Child(0)->GetComponent<LoadingProgressView>();
                    view && view->VersionText && !view->VersionText->text.empty() &&
                    screenSeen.Get() != content->Child(0)) {
                    screenSeen = content->Child(0);
                    versions.push_back(view->VersionText->text);
                }
        if (engine::Node* dialogue = engine.Find("Game/Canvas/Popup/PreloadCommonDialogue");
            dialogue && !tapped) {
            prompt = TextsUnder(dialogue);
            tapped = app::TryTap(engine, "Game/Canvas/Popup/PreloadCommonDialogue/Panel/Button");
            return false;
        }
        if (!InCity(engine)) return false;
        if (++arrivals == 1) {
            ExpectOneOfEachScene(engine);
            // Nobody touches the screen for longer than the start scene's idle time (1800 s).
            clock->Advance(1801);
            return false;
        }
        ExpectOneOfEachScene(engine);
        return true;
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(failedSteps, Texts{});
    EXPECT_TRUE(tapped);
    EXPECT_EQ(prompt, (Texts{"Disconnected", "The server did not answer in time.", "OK"}));
    const std::string version = "Version: " + appVersion;
    EXPECT_EQ(versions, (Texts{version, version}));
}

// Below the configured minimum version the road stops at the forced-update dialogue, in the sample's texts.
TEST_F(StartupReloadTest, AClientBelowTheMinimumVersionSeesTheForcedUpdateInItsLanguage) {
    testsupport::GameServer::Config config;
    config.versionInfo = testsupport::GameServer::VersionInfoWith({address});
    (*config.versionInfo)["android"]["oldest_version"] = "999.0";
    (*config.versionInfo)["android"]["latest_version"] = "999.0";
    config.timeMilliseconds = kServerTime * 1000;
    server.ServeConfig(config);
    Texts shown;
    const bool ended = Drive([&](engine::Engine& engine) {
        engine::Node* dialogue = engine.Find("Game/Canvas/Popup/PreloadCommonDialogue");
        if (!dialogue) return false;
        shown = TextsUnder(dialogue);
        return true;
    });
    ASSERT_TRUE(ended);
    EXPECT_EQ(shown, (Texts{"Update required",
                            "This version of the game is no longer supported.<size=6>\u3000</size>Please update it to play on.",
                            "Update"}));
    EXPECT_EQ(failedSteps, Texts{});
}

// A game server in maintenance: its configuration answers a window around the server time, the start-up shows
// the maintenance notice from the built-in resources instead of connecting, and its button quits the client;
// no sign-in is ever sent.
TEST_F(StartupReloadTest, AServerInMaintenanceShowsItsWindowAndTheConfirmQuits) {
    testsupport::GameServer::Config config;
    config.versionInfo = testsupport::GameServer::VersionInfoWith({address});
    config.maintenanceStartTime = kServerTime - 60;
    config.maintenanceEndTime = kServerTime + 3600;
    config.timeMilliseconds = kServerTime * 1000;
    server.ServeConfig(config);
    Texts shown;
    bool tapped = false, quit = false;
    const bool ended = Drive([&](engine::Engine& engine) {
        engine::Node* dialogue = engine.Find("Game/Canvas/Popup/PreloadMaintenanceDialogue");
        if (!tapped) {
            if (!dialogue || !dialogue->ActiveInHierarchy()) return false;
            shown = TextsUnder(dialogue);
            // The window's time reaches the texts on the frame after the notice opens.
            if (shown.size() < 2 || shown[1] == "0s") return false;
            std::vector<engine::Button*> buttons;
            dialogue->GetComponentsInChildren<engine::Button>(buttons);
            tapped = !buttons.empty() && app::TryTap(engine, buttons.front()->GetNode()->Path());
            return !tapped;
        }
        quit = engine.GetApplication().QuitRequested();
        return quit;
    });
    ASSERT_TRUE(ended) << "no maintenance notice, or its button did not quit";
    EXPECT_EQ(shown, (Texts{"The server is under maintenance for 60.", "1h", "OK"}));
    EXPECT_TRUE(quit);
    EXPECT_EQ(RequestsNamed("login") + RequestsNamed("register"), 0u);
}

// In the city: the exit dialogue of the back key, the connection-failed and maintenance dialogues and the
// lucky-item float, each from the sample's templates and texts, none showing a "~key".
TEST_F(StartupReloadTest, TheCitysDialoguesAndTheLuckyItemFloatShowTheSamplesTexts) {
    Register();
    std::map<std::string, Texts> shown;
    const char* kDialogues[] = {"CommonDialogue", "PreloadCommonDialogue", "PreloadMaintenanceDialogue",
                                "LuckyItemFloatView"};
    int cityFrames = 0;
    int quietFrames = 0;
    std::vector<std::string> closed;
    const bool ended = Drive([&](engine::Engine& engine) {
        if (!InCity(engine) && cityFrames == 0) return false;
        // The pop-ups the city's queue opens at this login are closed first, as a player would, until none has
        // come for a while; the back key then reaches the city. The first run ended as the seven-day login
        // rewards came up, which each session offers again; the dice board's and the lucky draw's pop-ups, the
        // season event's announcement (not yet shown, so not yet counted) and the tournament's follow them.
        if (quietFrames < 60) {
            const std::optional<std::string> popup = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup);
            const engine::Node* screen = popup ? UiLayer::GetUiNode(*popup) : nullptr;
            if (const engine::Node* close = screen ? app::CloseControl(*screen) : nullptr) {
                app::TryTap(engine, close->Path());
                closed.push_back(close->Path());
                quietFrames = 0;
            } else if (!popup) {
                ++quietFrames;
            }
            return false;
        }
        switch (++cityFrames) {
            case 1:
                engine.GetInput().InjectKeyDown(engine::KeyCode::Back);
                break;
            case 3:
                // The connection step's notices, as a failed connection and a maintenance window raise them.
                ConnectLoadingItem::ConnectFailEvent.Invoke("configStatus:1");
                ConnectLoadingItem::ShowMaintenanceInfoEvent.Invoke(kServerTime - 60, kServerTime + 3600, kServerTime,
                                                                    nullptr);
                UiManager::Instance()->ShowUi("LuckyItemFloatView",
                                              std::make_shared<LuckyItemFloatViewParam>("item_lucky_bag", false,
                                                                                        nullptr));
                break;
            case 30:
                for (const char* name : kDialogues)
                    if (engine::Node* node = engine.Find(std::string("Game/Canvas/Popup/") + name))
                        shown[name] = TextsUnder(node);
                if (engine::Node* node = engine.Find("Game/Canvas/Popup/LuckyItemFloatView")) {
                    EXPECT_NE(node->GetComponent<LuckyItemFloatView>(), nullptr) << "opened as its screen";
                }
                return true;
        }
        return false;
    });
    ASSERT_TRUE(ended);
    EXPECT_EQ(closed,
              (std::vector<std::string>{"Game/Canvas/Popup/SevenDaysLoginRewardsView/Close",
                                        "Game/Canvas/Popup/SpQuestPopupView/Content/SpQuestSetPopup (Copy)/Close",
                                        "Game/Canvas/Popup/ContentAEventDrawPopView/Content/HopscotchPop/Close",
                                        "Game/Canvas/Popup/ContentAEventDrawPopView/Content/EventDrawPopItem/Close",
                                        "Game/Canvas/Popup/SeasonEventPopupView/SeasonEventPopupItem (Copy)/Close",
                                        "Game/Canvas/Popup/TournamentPopupView/Panel/Close",
                                        "Game/Canvas/Popup/ScheduledTaskPopupView/ScheduledTaskPopItem/Close",
                                        "Game/Canvas/Popup/HeroBreakThroughPopView/CloseButton"}));
    EXPECT_EQ(shown["CommonDialogue"],
              (Texts{"Error", "Do you want to leave the game?", "Exit", "Cancel"}));
    EXPECT_EQ(shown["PreloadCommonDialogue"], (Texts{"Connection failed", "The connection to the server failed.", "OK"}));
    ASSERT_FALSE(shown["PreloadMaintenanceDialogue"].empty());
    EXPECT_EQ(shown["PreloadMaintenanceDialogue"].front(), "The server is under maintenance for 60.");
    EXPECT_EQ(shown["PreloadMaintenanceDialogue"].back(), "OK");
    ASSERT_GE(shown["LuckyItemFloatView"].size(), 2u);
    EXPECT_EQ(shown["LuckyItemFloatView"][0], "Lucky bag");
    EXPECT_EQ(shown["LuckyItemFloatView"][1], "Holds a handful of gems.");
    for (const auto& [name, texts] : shown)
        for (const std::string& text : texts) EXPECT_NE(text.rfind('~', 0), 0u) << name << ": " << text;
}

// A command the player sends in the city that the server refuses: the running client's response routing shows
// the error's tip in the sample's text and signs in again once, saying why; the road leads back to the city.
TEST_F(StartupReloadTest, AServerRefusalOfACommandSentInTheCityShowsItsTipAndSendsOneReLogin) {
    // The device has shown the special quest set's announcement (once a device), so the sign-in's page is the
    // first forced pop-up the queue holds.
    Register([] { ForcePopupMarks::SetInt("SpQuestPopupTimessp_trial", 1); });
    int cityFrames = 0;
    size_t loginsBefore = 0;
    Texts tips;
    const bool ended = Drive([&](engine::Engine& engine) {
        if (cityFrames == 0 && !InCity(engine)) return false;
        if (++cityFrames == 1) {
            loginsBefore = RequestsNamed("login");
            server.Reply("change_setting", nlohmann::ordered_json{{"status", 300}});
            const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
            std::make_shared<ChangeSettingCommand>(user->UpdateTime, user, "battle_shake", false)->Execute();
            return false;
        }
        // The tips on the screen, each once.
        for (const CommonNoticeTipItem* item : engine.FindComponents<CommonNoticeTipItem>())
            if (const engine::Text* text = item->ContentText.Get();
                text && !text->text.empty() && std::find(tips.begin(), tips.end(), text->text) == tips.end())
                tips.push_back(text->text);
        // Long enough after the re-login for a second one to have come.
        return cityFrames >= 600 && InCity(engine);
    });
    ASSERT_TRUE(ended);
    EXPECT_EQ(failedSteps, Texts{});
    EXPECT_EQ(tips, Texts{"The server could not do that just now."});
    std::vector<nlohmann::ordered_json> relogins;
    for (const auto& request : server.Requests())
        if (request.name == "login") relogins.push_back(request.parameters);
    ASSERT_EQ(relogins.size(), loginsBefore + 1) << "one re-login";
    EXPECT_EQ(relogins.back().value("if_login_retry", ""), "error_re_login");
    // From the refused command on, heart beats and the player clock's battle-pass day refresh aside (the tick
    // sends it for the re-logged-in player's mirror as its second falls): the command once, the re-login and
    // what it fetches.
    Texts after;
    bool sent = false;
    for (const auto& request : server.Requests()) {
        sent = sent || (request.name == "change_setting" && request.parameters["setting"].contains("battle_shake"));
        if (sent && request.name != "heart_beat" && request.name != "refresh_bp_task_new_day")
            after.push_back(request.name);
    }
    // The re-login's fresh player state holds no season, no sign-in and no online-time treasure yet, so the HUD
    // creates the first two again and asks for the treasure, and the sign-in's page pops up and refreshes it.
    EXPECT_EQ(after, (Texts{"change_setting", "login", "get_mail", "create_battle_pass", "create_daily_bonus",
                            "show_online_treasure", "refresh_daily_bonus"}));
}

}  // namespace
