// The road from the start scene to the city, end to end: the sample's content, the loopback server on a real
// 127.0.0.1 socket answering as the development server does, the pop-ups tapped through the engine's input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StartupRun.h"
#include "app/tests/StartupRunFixture.h"
#include "features/hud/AllianceHudView.h"
#include "features/hud/ChatHudView.h"
#include "features/hud/EnergyView.h"
#include "features/hud/HudDropList.h"
#include "features/hud/HudInfoViews.h"
#include "features/hud/HudView.h"
#include "features/hud/LoginRewardHudView.h"
#include "features/hud/MapStarProgressPanel.h"
#include "features/hud/PackageHudView.h"
#include "features/hud/PlayerResourceView.h"
#include "features/hud/SeasonDifficultySelectedPanel.h"
#include "features/hud/SeasonOneClearPopup.h"
#include "features/hud/StarProgressFloatView.h"
#include "features/hud/SummonHudView.h"
#include "features/ranking/LeaderBoardView.h"
#include "features/welfare/hub/WelfareHudView.h"
#include "foundation/EncryptDecrypt.h"
#include "foundation/Messenger.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Widgets.h"
#include "startup/boot/GameController.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/SceneRootObj.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoginAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/TestData.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/ShowChangingNumberText.h"

namespace {

using startuptest::TrafficWait;

// The run's output without its progress lines and the player clock's battle-pass day refresh, whose place
// follows the tick's second.
std::string StartupTranscriptOf(const std::string& output) {
    std::istringstream in(output);
    std::string kept, line;
    while (std::getline(in, line))
        if (line.find(": progress ") == std::string::npos && line != "sent refresh_bp_task_new_day")
            kept += line + "\n";
    return kept;
}

// The road from the start scene to the city, against the loopback server on a real socket with the sample
// content, watched from frame to frame: the order of the entry notices and the state the run ends in.
class StartupRoadTest : public startuptest::DevelopmentServerRun {
protected:
    struct Watch {
        std::vector<std::string> entry;         // "openCityScene", "loadingEnd", "EnterGameAction", ..., "screen Hud"
        std::vector<std::string> loadedScenes;  // in the order they appeared
        bool popupSeen = false;
        double allCompleteAt = -1, screenGoneAt = -1;
        bool screenSeen = false;
        // The end state, taken after each frame.
        std::string activeScene;
        std::vector<std::string> activeRoots;
        std::optional<std::string> baseScreen;
        bool allComplete = false;
        std::string storedId;
    };

    // One run of the road on the data folder; the output goes to `text`.
    int Run(bool tapGuestAndAgree, Watch& watch, std::string& text) {
        std::ostringstream runOut, runErr;
        app::StartupRunOptions o = options;
        o.guest = o.agree = tapGuestAndAgree;
        TrafficWait wait{server};
        std::vector<Event<>::Subscription> subscriptions;
        bool subscribed = false;
        engine::NodeRef screen;
        o.betweenFrames = [&](engine::Engine& engine) {
            if (!subscribed) {
                subscribed = true;
                Messenger::AddListener<std::string, TutorialGuideCondition>(
                    TutorialGuideEvent,
                    [&watch](std::string trigger, TutorialGuideCondition) { watch.entry.push_back(trigger); });
                subscriptions.push_back(
                    GameController::EnterGameAction.Subscribe([&watch] { watch.entry.push_back("EnterGameAction"); }));
                subscriptions.push_back(SceneController::AfterSceneChangeEvent.Subscribe(
                    [&watch, &engine] { watch.entry.push_back("scene " + engine.ActiveSceneName()); }));
                subscriptions.push_back(LoadingItemBase::AllCompleteEvent.Subscribe(
                    [&watch, &engine] { watch.allCompleteAt = engine.RealtimeSinceStartup(); }));
            }
            if (GameController* controller = GameController::Instance())
                if (engine::Node* content = controller->_content.Get();
                    content && content->ChildCount() > 0 && !watch.screenSeen) {
                    screen = content->Child(0);
                    watch.screenSeen = true;
                }
            if (watch.screenSeen && !screen && watch.screenGoneAt < 0)
                watch.screenGoneAt = engine.RealtimeSinceStartup();
            for (engine::Scene* scene : engine.LoadedScenes())
                if (scene != &engine.PersistentScene() &&
                    std::find(watch.loadedScenes.begin(), watch.loadedScenes.end(), scene->Name()) ==
                        watch.loadedScenes.end())
                    watch.loadedScenes.push_back(scene->Name());
            if (engine.Find(app::GuestButtonPath) || engine.Find(app::AgreeButtonPath)) watch.popupSeen = true;
            UiManager* ui = UiManager::Instance();
            std::optional<std::string> base = ui ? ui->GetActiveViewName(UiLayerEnum::Base) : std::nullopt;
            if (base && base != watch.baseScreen) watch.entry.push_back("screen " + *base);
            watch.baseScreen = base;
            watch.activeScene = engine.ActiveSceneName();
            watch.activeRoots.clear();
            for (SceneEnum scene : {SceneEnum::City, SceneEnum::Map, SceneEnum::Battle, SceneEnum::Gve, SceneEnum::GVG})
                if (SceneRootObj* root = SceneController::RootOf(scene); root && root->GetNode()->ActiveSelf())
                    watch.activeRoots.push_back(SceneController::SceneName(scene));
            watch.allComplete = LoadingItemBase::AllComplete();
            watch.storedId = engine.GetSettings().GetString("UserIdKey");
            wait(engine);
        };
        const size_t closesBefore = server.Loopback().ClientCloses().size();
        const int code = app::RunStartup(o, runOut, runErr);
        text = runOut.str();
        if (code != 0 && !expectFailure) ADD_FAILURE() << runErr.str() << text;
        failureText = runErr.str();
        // Every run that ends online closes its connection with 1000 "Bye!", and the server has it before the
        // run returns.
        const auto closes = server.Loopback().ClientCloses();
        if (text.ends_with(", offline\n"))
            EXPECT_EQ(closes.size(), closesBefore) << "no connection to close";
        else if (closes.size() <= closesBefore)
            ADD_FAILURE() << "the server received no close from the client";
        else
            EXPECT_EQ(std::make_pair(closes.back().code, closes.back().reason),
                      std::make_pair(uint16_t{1000}, std::string("Bye!")));
        return code;
    }

    std::vector<std::string> RequestNames(size_t from = 0) const {
        std::vector<std::string> names;
        const auto requests = server.Requests();
        // The player clock's battle-pass day refresh goes out as the tick's second falls after the game is
        // entered; it is not part of the start-up's road.
        for (size_t i = from; i < requests.size(); ++i)
            if (requests[i].name != "refresh_bp_task_new_day") names.push_back(requests[i].name);
        return names;
    }
    std::optional<testsupport::GameServer::Request> LastRequestNamed(const std::string& name) const {
        const auto requests = server.Requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->name == name) return *it;
        return std::nullopt;
    }
    std::filesystem::path CachePath() const { return data.Path() / "OtpSkuTables.json"; }

    // The `sent <name>` and `held <name>` lines of a run's output, in order.
    static std::vector<std::string> TrafficLines(const std::string& output, const std::string& kind) {
        std::istringstream in(output);
        std::vector<std::string> names;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(kind + " ", 0) == 0) names.push_back(line.substr(kind.size() + 1));
        return names;
    }

    bool expectFailure = false;  // a run that must fail is not reported by Run
    std::string failureText;     // the last run's error output
};

TEST_F(StartupRoadTest, AFirstRunRegistersWithTheTapsAndTheSecondLogsInWithTheStoredIdBothEndingInTheCity) {
    Watch first;
    std::string text;
    ASSERT_EQ(Run(true, first, text), 0);

    // Every step of the template runs in its order, each begun after the one before has completed.
    EXPECT_EQ(text.rfind("scene: Loading\nstep PreloadLanguage: begin\n", 0), 0u) << text;
    size_t at = 0;
    for (const char* step :
         {"PreloadLanguage", "IdleReloadPrompt", "Connect", "VersionCheck", "AssetCatalogue", "Language",
          "DesignTables", "OfferTables", "ManagersBeforeLogin", "Terms", "Login", "ManagersAfterLogin", "BaseAssets",
          "Sdk", "Survey", "IdentityVerify", "AudioManager", "AudioGroups", "Scenes"}) {
        SCOPED_TRACE(step);
        const size_t begun = text.find(std::string("step ") + step + ": begin\n", at);
        ASSERT_NE(begun, std::string::npos) << text;
        at = text.find(std::string("step ") + step + ": complete\n", begun);
        ASSERT_NE(at, std::string::npos) << text;
    }
    EXPECT_NE(text.find("all complete\n", at), std::string::npos) << text;
    // The login's start-up commands in their order, the sound manager's first music and sound switches, the
    // HUD's creation of the sample's battle pass season and sign-in, the heartbeat once the game is entered, then
    // the HUD's creation of the sample's scheduled event and equipment exchange record, its opening of the
    // sample's choice package and its start of the sample's online-time treasure.
    EXPECT_EQ(RequestNames(),
              (std::vector<std::string>{"get_config", "get_otp_table", "register", "refresh_is_pre", "get_mail",
                                        "check_af", "change_setting", "create_battle_pass", "create_daily_bonus",
                                        "heart_beat", "create_schedule", "create_exchange_equipment_up",
                                        "check_show_choice_package", "show_online_treasure"}));
    for (const char* path : {app::GuestButtonPath, app::AgreeButtonPath})
        EXPECT_NE(text.find(std::string("tap ") + path + "\n"), std::string::npos) << path << "\n" << text;
    // The analytics log reaches the development server's upload address: the packs, unscrambled and inflated,
    // hold the loading records from the first step on, the whole loading's start first.
    std::vector<nlohmann::ordered_json> loading;
    size_t posts = 0;
    for (const auto& request : server.Loopback().Requests()) {
        if (request.method != "POST" || request.target != testsupport::StartupAnswers::ClientLogPath) continue;
        ++posts;
        auto plain = ConnectWebSocket::Encryption(std::vector<uint8_t>(request.body.begin(), request.body.end()),
                                                  ConnectWebSocket::Key());
        ASSERT_TRUE(plain);
        const auto inflated = ConnectWebSocket::Decompress(*plain);
        const auto pack = nlohmann::ordered_json::parse(std::string(inflated.begin(), inflated.end()));
        for (const auto& block : pack.at("p"))
            for (const auto& item : block.at("l"))
                if (item.at("tp") == "0") loading.push_back(item.at("c"));
    }
    EXPECT_GT(posts, 0u);
    ASSERT_GE(loading.size(), 2u);
    EXPECT_EQ(loading[0].dump(), R"({"n":"All","s":1,"t":0.0})");
    EXPECT_EQ(loading[1].dump(), R"({"n":"PreloadLanguage","s":1,"t":0.0})");
    EXPECT_LT(text.find(std::string("tap ") + app::AgreeButtonPath),
              text.find(std::string("tap ") + app::GuestButtonPath))
        << "the terms come before the login";
    ASSERT_TRUE(std::filesystem::exists(CachePath()));
    EXPECT_FALSE(first.storedId.empty());
    const std::string storedId = first.storedId;
    // The scene step loads the five scenes in their order, then enters the game.
    EXPECT_EQ(first.loadedScenes, (std::vector<std::string>{"Loading", "City", "Map", "Battle", "Gve", "GVG"}));
    // The city camera tells the tutorial guide each time it is enabled: as the scene step loads the city, and as
    // the city shows.
    EXPECT_EQ(first.entry, (std::vector<std::string>{"openCityScene", "loadingEnd", "EnterGameAction", "openCityScene",
                                                     "scene City", "screen Hud"}));
    EXPECT_EQ(first.activeScene, "City");
    EXPECT_EQ(first.activeRoots, std::vector<std::string>{"City"});
    EXPECT_EQ(first.baseScreen, "Hud");
    EXPECT_TRUE(first.allComplete);
    ASSERT_GE(first.allCompleteAt, 0);
    ASSERT_GE(first.screenGoneAt, 0) << "the loading screen is destroyed";
    EXPECT_NEAR(first.screenGoneAt - first.allCompleteAt, 1.0, 2.5 / 60) << "1 s after the all-complete notice";

    // The second run on the same folder: the stored player logs in without the pop-up, with the cached tags.
    const std::string cache = testsupport::ReadFile(CachePath());
    const auto cached = nlohmann::ordered_json::parse(EncryptDecrypt::Decrypt(cache));
    const size_t firstCount = server.Requests().size();
    Watch second;
    ASSERT_EQ(Run(false, second, text), 0);
    EXPECT_EQ(RequestNames(firstCount),
              (std::vector<std::string>{"get_config", "get_otp_table", "login", "refresh_is_pre", "get_mail",
                                        "check_af", "change_setting", "create_battle_pass", "create_daily_bonus",
                                        "heart_beat", "create_schedule", "create_exchange_equipment_up",
                                        "check_show_choice_package", "show_online_treasure"}));
    EXPECT_FALSE(second.popupSeen);
    const auto otp = LastRequestNamed("get_otp_table");
    ASSERT_TRUE(otp);
    for (const char* tag :
         {"otp_md5", "otp_ui_md5", "sku_md5", "yield_mail_md5", "cyp_md5", "popup_mail_md5", "acp_md5"}) {
        SCOPED_TRACE(tag);
        EXPECT_NE(otp->parameters.value(tag, ""), "init");
        EXPECT_EQ(otp->parameters.value(tag, ""), cached.value(tag, "?"));
    }
    EXPECT_EQ(testsupport::ReadFile(CachePath()), cache) << "the cache is left as it was";
    const auto registered = LastRequestNamed("register");
    const auto login = LastRequestNamed("login");
    ASSERT_TRUE(registered && login);
    EXPECT_EQ(login->parameters.value("player_id", ""), std::to_string(testsupport::StartupAnswers::FirstPlayerId))
        << "the id the registration handed out";
    EXPECT_EQ(storedId, std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    EXPECT_EQ(second.entry, first.entry);
    EXPECT_EQ(second.activeScene, "City");
    EXPECT_EQ(second.activeRoots, std::vector<std::string>{"City"});
    EXPECT_EQ(second.baseScreen, "Hud");
}

// The HUD the start-up ends on hosts its widgets from the sample template, each bound and drawn for the
// logged-in player: the energies and the resource bar, the player's level, the summon entry, the drop list with
// its two entry sources, and the province star panel and difficulty toggles, hidden in the city. Then the
// sample's login-reward entry joins the drop list and the fold button closes the column.
TEST_F(StartupRoadTest, TheCityHudHostsItsWidgetsBoundAndDrawnForThePlayer) {
    struct Widget {
        bool active = false;  // node active in the hierarchy and component enabled
        std::string text;
        int32_t kind = -1;
    };
    struct Seen {
        bool hudFound = false;
        bool slotsWired = false;
        std::map<std::string, Widget> widgets;
        FoldStatus dropListStatus = FoldStatus::Fold;
        bool dropListContentShown = true;
        bool freePanel = false, freeTimePanel = false;
        bool starPanelShown = true;
        bool difficultyPanelShown = true;
        int32_t dropListSources = 0;
    } seen;
    // The login-reward entry handed to the drop list, then the column folded by its button.
    struct Joined {
        bool underContent = false, entryShown = false, contentShown = false;
        FoldStatus status = FoldStatus::HideFold;
        std::vector<std::string> shownEntries;
        float foldButtonScaleY = 0;
    } joined, folded;
    // The star chest's reward tip and the unlocked-difficulty pop-up, opened by name from the sample.
    std::vector<std::string> popupsShown;
    int hudFrames = 0;
    constexpr int kSnapshotFrames = 10, kFoldFrame = 20;
    app::StartupRunOptions o = options;
    o.guest = o.agree = true;
    TrafficWait wait{server};
    o.betweenFrames = [&](engine::Engine& engine) {
        wait(engine);
        UiManager* ui = UiManager::Instance();
        if (!ui || ui->GetActiveViewName(UiLayerEnum::Base) != std::optional<std::string>("Hud")) return;
        engine::Node* node = engine.Find("Game/Canvas/Base/Hud");
        HudView* hud = node ? node->GetComponent<HudView>() : nullptr;
        if (!hud) return;
        ++hudFrames;
        if (hudFrames == kSnapshotFrames + 1)
            for (const char* name : {StarProgressFloatView::Name, SeasonOneClearPopup::Name}) ui->ShowUi(name);
        if (hudFrames > kSnapshotFrames) {
            popupsShown.clear();
            if (engine::Node* tip = engine.Find("Game/Canvas/Popup/StarProgressFloatView");
                tip && tip->GetComponent<StarProgressFloatView>())
                popupsShown.push_back(tip->Name());
            if (engine::Node* popup = engine.Find("Game/Canvas/Popup/SeasonOneClearPopup");
                popup && popup->GetComponent<SeasonOneClearPopup>())
                popupsShown.push_back(popup->Name());
            HudDropList* list = hud->HudDropList.Get();
            engine::Node* entry = hud->LoginRewardHudView ? hud->LoginRewardHudView->Entry() : nullptr;
            if (!list || !entry) return;
            Joined& now = hudFrames > kFoldFrame ? folded : joined;
            now.underContent = entry->Parent() == list->Content.Get();
            now.entryShown = entry->ActiveInHierarchy();
            now.contentShown = list->Content && list->Content->ActiveSelf();
            now.status = list->Status();
            now.shownEntries.clear();
            for (const engine::Node* shown : list->ShownNodes()) now.shownEntries.push_back(shown->Name());
            now.foldButtonScaleY = list->FoldButton ? list->FoldButton->GetNode()->Rect().localScale.y : 0;
            if (hudFrames == kFoldFrame) list->FoldButton->Btn->onClick.Invoke();
            return;
        }
        seen = Seen{};
        seen.hudFound = true;
        seen.slotsWired = hud->HudDropList && hud->LoginRewardHudView && hud->SummonHudView &&
                          hud->MapStarProgressPanel && hud->AllianceHudView && hud->ChatHudView;
        auto live = [](engine::Component* c) {
            return c && c->GetNode()->ActiveInHierarchy() && c->IsActiveAndEnabled();
        };
        for (const char* path : {"ArenaEnergy", "WorldEnergyView", "AllianceHudView/TitanEnergyView"})
            if (engine::Node* n = node->Find(path))
                if (EnergyView* view = n->GetComponent<EnergyView>())
                    seen.widgets[path] = {live(view), view->NumberText ? view->NumberText->text : "",
                                          static_cast<int32_t>(view->EnergyEnum)};
        for (const char* path : {"FoodResourceView", "IronResourceView", "GemResourceView", "RecruitsResourceView"})
            if (engine::Node* n = node->Find(path))
                if (PlayerResourceView* view = n->GetComponent<PlayerResourceView>())
                    seen.widgets[path] = {
                        live(view),
                        view->NumberText && view->NumberText->NumberText ? view->NumberText->NumberText->text : "",
                        static_cast<int32_t>(view->ModelView().ResourceEnum())};
        if (engine::Node* n = node->Find("UserInfoView"))
            if (UserInfoView* view = n->GetComponent<UserInfoView>())
                seen.widgets["UserInfoView"] = {live(view) && view->ModelView().Inited,
                                                view->PlayerAvatarUi && view->PlayerAvatarUi->PlayerLevelText
                                                    ? view->PlayerAvatarUi->PlayerLevelText->text
                                                    : "",
                                                view->ModelView().Level};
        if (SummonHudView* summon = hud->SummonHudView.Get()) {
            seen.widgets["SummonHudView"] = {live(summon), summon->RedNum ? summon->RedNum->text : ""};
            seen.freePanel = summon->FreePanel && summon->FreePanel->ActiveSelf();
            seen.freeTimePanel = summon->FreeTimePanel && summon->FreeTimePanel->ActiveSelf();
        }
        if (HudDropList* list = hud->HudDropList.Get()) {
            seen.widgets["HudDropList"] = {live(list), "", -1};
            seen.dropListStatus = list->Status();
            seen.dropListContentShown = list->Content && list->Content->ActiveSelf();
            seen.dropListSources = live(list->GetNode()->GetComponent<LoginRewardHudView>()) +
                                   live(list->GetNode()->GetComponent<PackageHudView>()) +
                                   live(list->GetNode()->GetComponent<WelfareHudView>());
        }
        if (::MapStarProgressPanel* panel = hud->MapStarProgressPanel.Get())
            seen.starPanelShown = panel->GetNode()->ActiveSelf();
        if (engine::Node* panel = hud->MultiDifficultyPanel.Get())
            seen.difficultyPanelShown = panel->ActiveSelf() || !panel->GetComponent<SeasonDifficultySelectedPanel>();
    };
    std::ostringstream out, err;
    ASSERT_EQ(app::RunStartup(o, out, err), 0) << err.str() << out.str();
    ASSERT_TRUE(seen.hudFound);
    EXPECT_TRUE(seen.slotsWired);

    // The player of the development server: level 1 without an avatar (the avatar's level reads "?"), 35 gems
    // over two channels, no energy caps (an amount alone). The sample arena opens at level 1, so the HUD shows
    // the arena energy; the alliance opens at level 1, so its entry shows the titan energy.
    const std::vector<std::pair<std::string, Widget>> expected = {
        {"AllianceHudView/TitanEnergyView", {true, "0", 2}},
        {"ArenaEnergy", {true, "0", 1}},
        {"FoodResourceView", {true, "0", 1}},
        {"GemResourceView", {true, "35", 3}},
        {"HudDropList", {true, "", -1}},
        {"IronResourceView", {true, "0", 2}},
        {"RecruitsResourceView", {true, "0", 4}},
        {"SummonHudView", {true, "1", -1}},
        {"UserInfoView", {true, "?", 1}},
        {"WorldEnergyView", {true, "0", 0}},
    };
    ASSERT_EQ(seen.widgets.size(), expected.size());
    for (const auto& [path, want] : expected) {
        SCOPED_TRACE(path);
        const Widget& got = seen.widgets[path];
        EXPECT_EQ(got.active, want.active);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.kind, want.kind);
    }
    // The free pull is due: the count shows instead of the countdown.
    EXPECT_TRUE(seen.freePanel);
    EXPECT_FALSE(seen.freeTimePanel);
    // The sample season's entry is in the column already, which shows open; the three entry sources are live.
    EXPECT_EQ(seen.dropListStatus, FoldStatus::Fold);
    EXPECT_TRUE(seen.dropListContentShown);
    EXPECT_EQ(seen.dropListSources, 3);
    // No province is focused and no extra difficulty is open in the city.
    EXPECT_FALSE(seen.starPanelShown);
    EXPECT_FALSE(seen.difficultyPanelShown);

    // The sample's login-reward entry joins the season's in the open column; the fold button closes it again
    // once the entries have shrunk one after the other.
    EXPECT_EQ(popupsShown, (std::vector<std::string>{"StarProgressFloatView", "SeasonOneClearPopup"}));

    // The fold takes Interval (0.4 s, 24 frames); the run goes on for a second after the HUD opens.
    ASSERT_GT(hudFrames, kFoldFrame + 30);
    EXPECT_TRUE(joined.underContent);
    EXPECT_TRUE(joined.entryShown);
    EXPECT_TRUE(joined.contentShown);
    EXPECT_EQ(joined.status, FoldStatus::Fold);
    // The column shows its first six entries by number: the sample choice package's and the login reward's (both
    // number 0, so in the order they joined, which hangs on when the choice package's reply lands), the plain
    // one-time package's, the toad's welfare entry and the online-time treasure's (1), and the tabbed package's
    // (2); the share package's (3), the battle pass's, the fund's, the time pass's and the default welfare entry
    // (1300) wait beyond them.
    std::vector<std::string> shown = joined.shownEntries;
    if (shown.size() >= 2) std::sort(shown.begin(), shown.begin() + 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"SevenDaysLoginRewardsEntry (Copy)", "cp_starter_choice",
                                               "OneTimePackageHudEntry (Copy)", "HudFuliToadEntry",
                                               "HudOnlineTreasureEntry", "OneTimePackageTabHudEntry (Copy)"}))
        << testing::PrintToString(joined.shownEntries);
    EXPECT_EQ(joined.foldButtonScaleY, 1);
    EXPECT_EQ(folded.status, FoldStatus::Unfold);
    EXPECT_FALSE(folded.entryShown);
    EXPECT_TRUE(folded.contentShown);
    EXPECT_EQ(folded.foldButtonScaleY, -1);
}

// The leaderboards in the running client: the HUD's rankings button tapped in the city, the overview's row
// from the development server's leaders, and that row's leaderboard.
TEST_F(StartupRoadTest, TheHudsRankingsButtonOpensTheOverviewWhoseRowOpensItsLeaderboard) {
    static constexpr const char* kRankButton = "Game/Canvas/Base/Hud/MallBehindColumn/RankButton";
    static constexpr const char* kRows = "Game/Canvas/Normal/RankingView/Rows";
    static constexpr const char* kRow = "Game/Canvas/Normal/RankingView/Rows/RankingListItem1";
    enum class Stage { City, Overview, Board, Done } stage = Stage::City;
    std::vector<std::string> rows;
    std::string leaderScore;
    std::vector<std::pair<std::string, int32_t>> ranked;
    std::string ownRank;
    app::StartupRunOptions o = options;
    o.guest = o.agree = true;
    TrafficWait wait{server};
    o.betweenFrames = [&](engine::Engine& engine) {
        wait(engine);
        UiManager* ui = UiManager::Instance();
        if (!ui) return;
        switch (stage) {
            case Stage::City:
                if (ui->GetActiveViewName(UiLayerEnum::Base) == std::optional<std::string>("Hud") &&
                    app::TryTap(engine, kRankButton))
                    stage = Stage::Overview;
                break;
            case Stage::Overview:
                if (engine::Node* row = engine.Find(kRow); row && row->ActiveInHierarchy()) {
                    rows.clear();
                    engine::Node* parent = engine.Find(kRows);
                    for (size_t i = 0; i < parent->ChildCount(); ++i)
                        if (parent->Child(i)->ActiveSelf()) rows.push_back(parent->Child(i)->Name());
                    leaderScore = row->Find("Score")->GetComponent<engine::Text>()->text;
                    if (app::TryTap(engine, std::string(kRow) + "/Open")) stage = Stage::Board;
                }
                break;
            case Stage::Board:
                if (engine::Node* node = engine.Find("Game/Canvas/Normal/LeaderBoardView"))
                    if (auto* board = node->GetComponent<LeaderBoardView>(); board && !board->PlayerPairs().empty()) {
                        ranked = board->PlayerPairs();
                        ownRank = node->Find("Mine/Rank")->GetComponent<engine::Text>()->text;
                        // Back to the city's HUD, where the run ends.
                        ui->CloseUi(LeaderBoardView::Name);
                        ui->CloseUi("RankingView");
                        stage = Stage::Done;
                    }
                break;
            case Stage::Done:
                break;
        }
    };
    std::ostringstream runOut, runErr;
    ASSERT_EQ(app::RunStartup(o, runOut, runErr), 0) << runErr.str() << runOut.str();
    std::string names;
    for (const auto& request : server.Requests()) names += request.name + " ";
    ASSERT_EQ(stage, Stage::Done) << "the run ended before the leaderboard showed its ranks: " << names << runOut.str();
    // The kingdom's player boards of the sample content that the server leads: board "1".
    EXPECT_EQ(rows, std::vector<std::string>{"RankingListItem1"});
    EXPECT_EQ(leaderScore, "12");
    EXPECT_EQ(ranked, (std::vector<std::pair<std::string, int32_t>>{{"s1", 1}, {"s2", 2}, {ranked.back().first, 3}}));
    EXPECT_EQ(ownRank, "3");
    std::vector<std::string> sent;
    for (const auto& request : server.Requests())
        if (request.name == "get_rank_list" || request.name == "get_ranking_info") sent.push_back(request.name);
    EXPECT_EQ(sent, (std::vector<std::string>{"get_rank_list", "get_ranking_info"}));
}

// A login the server refuses holds the login step on its dialogue: the run names the step and the status.
TEST_F(StartupRoadTest, ARefusedRegistrationFailsTheRunAtTheLoginStep) {
    server.Reply("register", nlohmann::ordered_json{{"status", 500}});
    std::ostringstream out, err;
    app::StartupRunOptions o = options;
    o.guest = o.agree = true;
    TrafficWait wait{server};
    o.betweenFrames = [&](engine::Engine& engine) { wait(engine); };
    EXPECT_EQ(app::RunStartup(o, out, err), 1);
    EXPECT_NE(out.str().find("step Login failed: login status 500\n"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("step Scenes: begin"), std::string::npos);
}

// The connection ends right after the registration's reply, before the game is entered, and the server takes
// no new connection: the run waits for the client's reconnection as long as it gives it, then ends in the City
// offline, says so and exits 1. Its `sent` lines are the requests that reached the server; what was made
// without a connection is `held`.
TEST_F(StartupRoadTest, ACloseAfterTheLoginReplyEndsTheRunInTheCityOfflineWithExitOne) {
    server.Reply("register", [this](const testsupport::GameServer::Request&) {
        server.Loopback().HoldUpgrades(true);
        const std::string id = std::to_string(testsupport::StartupAnswers::FirstPlayerId);
        return testsupport::LoginReplyMembers(testsupport::LoginPlayerJson(id, kServerTime), kServerTime,
                                              testsupport::StartupAnswers::LoginToken);
    });
    server.AddFault({testsupport::GameServer::FaultKind::DropAfterReply, 1, "register"});
    Watch watch;
    std::string text;
    expectFailure = true;
    ASSERT_EQ(Run(true, watch, text), 1) << text;
    EXPECT_TRUE(text.ends_with("ended in scene City, screen Hud, offline\n")) << text;
    EXPECT_NE(failureText.find("ended in the City with no open connection"), std::string::npos) << failureText;

    const std::vector<std::string> sent = TrafficLines(text, "sent");
    const std::vector<std::string> received = RequestNames();
    ASSERT_GE(sent.size(), received.size()) << text;
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(received.size())),
              received)
        << "every request the server received is a sent line, in order";
    EXPECT_LE(sent.size(), received.size() + 1) << "at most the one in flight when the connection ended";
    EXPECT_FALSE(TrafficLines(text, "held").empty()) << "the game's requests waited for a connection\n" << text;
}

// Without the taps nobody agrees to the terms: the run ends at the frame limit naming the step that waits.
TEST_F(StartupRoadTest, WithoutTheTapsTheRunEndsAtTheFrameLimitOnTheTermsStep) {
    std::ostringstream out, err;
    app::StartupRunOptions o = options;
    o.maxFrames = 60 * 30;
    TrafficWait wait{server};
    o.betweenFrames = [&](engine::Engine& engine) { wait(engine); };
    EXPECT_EQ(app::RunStartup(o, out, err), 1);
    EXPECT_NE(out.str().find("step Terms failed: did not end within 1800 frames\n"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("tap "), std::string::npos);
}

// The committed transcripts of a first run on an empty data folder (with the taps) and of a second run after
// it. Progress lines depend on how many frames the server's answers take, so they are left out on both sides.
// PAWNLINE_UPDATE_GOLDEN=1 writes the transcripts of this run into the source tree instead.
TEST_F(StartupRoadTest, FirstAndSecondRunsMatchTheirTranscripts) {
    const char* switchValue = std::getenv("PAWNLINE_UPDATE_GOLDEN");
    const bool update = switchValue && std::string(switchValue) == "1";
    const std::pair<const char*, bool> runs[] = {{"startup_first_run.txt", true}, {"startup_second_run.txt", false}};
    for (const auto& [file, taps] : runs) {
        SCOPED_TRACE(file);
        Watch watch;
        std::string text;
        ASSERT_EQ(Run(taps, watch, text), 0);
        const std::string transcript = StartupTranscriptOf(text);
        const std::filesystem::path golden = std::filesystem::path("app/tests/golden") / file;
        if (update) {
            testsupport::WriteFile(testsupport::SourceDir() / golden, transcript);
            continue;
        }
        EXPECT_EQ(transcript, testsupport::ReadTestFile(golden))
            << "regenerate on purpose with PAWNLINE_UPDATE_GOLDEN=1";
    }
}

}  // namespace
