// The view helper's connection notices, driven through the events it listens to while active, against the
// real UI manager with test screens standing under the registered names.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/native/AndroidHelper.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/LoopbackServer.h"
#include "testsupport/UiFixture.h"
#include "ui/UiStartupHooks.h"
#include "ui/dialogues/CommonDialogue.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"

namespace {

using Names = std::vector<std::string>;
using testsupport::TestScreen;
using MaintenanceParam = std::pair<int64_t, std::function<void()>>;

// UnstableNodes and UnstableShown both look for the indicator by the root name in this template,
// so renaming it here makes them report nothing even when the helper has shown it.
constexpr const char* kUnstable = R"({"format": "template/1", "root": {"name": "NetworkUnstable"}})";

// Fixture shared by all tests below. The harness is declared before the UI fixture because the
// latter is built from it, and members are destroyed in reverse order. SetUp installs callbacks
// that capture this fixture and fill the recorders, so they have to be unhooked again before the
// object goes away.
struct ViewHelperNoticesTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    ViewHelper* helper = nullptr;
    engine::Node* mask = nullptr;
    // Statuses in the order the helper uploads them. Tests compare the whole list, so a duplicate
    // record fails as surely as a missing one.
    std::vector<int32_t> networkLogs;
    std::vector<std::string> tips;
    int reloads = 0;
    // Names registered through Screen. Opened and CloseAll look at nothing else, so a screen a
    // test expects to open has to be registered here first.
    Names screens;
    EventToken tipToken = 0;

    // Recorders and the mask are in place before the helper becomes active, so nothing it does on
    // activation can miss them.
    void SetUp() override {
        for (const char* name : {"CommonDialogue", "BattleUiPage"}) Screen(name, false);
        // These names are registered as built-in templates, the others as ordinary ones. A name
        // belongs in the group matching the way the code under test opens it.
        for (const char* name : {"PreloadCommonDialogue", "PreloadErrorDialogue", "PreloadMaintenanceDialogue",
                                 "PreRegisterAPopupView", "PreRegisterBPopupView"})
            Screen(name, true);
        h.Content().Put("UIEffectCommon/Templates/NetworkUnstable", kUnstable);
        NetworkManager::Hooks::UploadNetworkDataLog = [this](int32_t status) { networkLogs.push_back(status); };
        StartupHooks::ReloadManagerReload = [this] { ++reloads; };
        tipToken =
            CommonNoticeTip::ShowNoticeTipAction.Add([this](const std::string& text, bool) { tips.push_back(text); });
        // The mask node is a sibling of the UI layers, found under the parent of the Base layer.
        // The manager gets its Image component, while the tests keep the node and read ActiveSelf
        // to see whether the mask is up.
        mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        auto* node = h.Engine().ActiveScene()->CreateRoot("ViewHelper");
        // The node is inactive while the component is added, so the SetActive(true) below is the
        // activation that subscribes the helper to its events. The subscription test later repeats
        // the same transition.
        node->SetActive(false);
        helper = node->AddComponent<ViewHelper>();
        node->SetActive(true);
        h.Step();
    }
    // Hooks, dictionary, player data and connection settings are static and outlive the fixture.
    // Leaving them set would leak into the next test, and the lambdas would then point at a
    // destroyed fixture.
    void TearDown() override {
        NetworkManager::Hooks::UploadNetworkDataLog = nullptr;
        // The maintenance test has already removed this token by the time it gets here, so
        // removing one that is gone has to be harmless.
        CommonNoticeTip::ShowNoticeTipAction.Remove(tipToken);
        StartupHooks::Clear();
        I18N::Dictionary().clear();
        UserDataUpdateManager::UserDataInstance = nullptr;
        UserDataUpdateManager::AccountDataInstance = nullptr;
        platform::AndroidHelper::ClearCalls();
        GameConfig::LOGIN_IP.clear();
        GameConfig::LOGIN_PORT = 0;
        ConnectionSettings::ResetStaticFields();
        // A loopback network's manager goes with the harness; later tests must not send through it.
        AbstractCommand::RequestMethod = nullptr;
    }

    void Screen(const char* name, bool builtin) {
        if (builtin)
            ui.AddBuiltinScreenTemplate(name);
        else
            ui.AddScreenTemplate(name);
        screens.push_back(name);
    }
    // Runs two frames first, so a screen requested by an event has time to reach the stack. The
    // result follows registration order, not opening order, and lists a name once however often it
    // was opened. Each call therefore also moves time on by two frames.
    Names Opened() {
        h.StepFrames(2);
        Names open;
        for (const std::string& name : screens)
            if (ui.Manager().CheckUiExistInStack(name)) open.push_back(name);
        return open;
    }
    // Names without a screen are skipped. The others are popped from the layer the screen itself
    // reports, and two frames let the closing finish before the next case looks at the stack.
    void CloseAll() {
        for (const std::string& name : screens)
            if (TestScreen* screen = ui.Screen(name)) ui.Manager().PopUi(name, screen->ViewLayer(), true);
        h.StepFrames(2);
    }
    // Returns the parameter the named screen last received, or null when there is no such screen.
    // Callers assert on the result before reading it. The shared pointer keeps the parameter and
    // its callbacks usable after the screen has been closed.
    std::shared_ptr<CommonDialogueViewParam> Dialogue(const std::string& name) {
        TestScreen* screen = ui.Screen(name);
        return screen ? UiViewParam::ParamAs<CommonDialogueViewParam>(screen->LastParam) : nullptr;
    }
    // Counts direct children of the Popup layer by name, which tells a reused indicator (1) from a
    // second one created beside it (2).
    int UnstableNodes() {
        int count = 0;
        for (size_t i = 0; i < ui.Layer(UiLayerEnum::Popup)->ChildCount(); ++i)
            if (ui.Layer(UiLayerEnum::Popup)->Child(i)->Name() == "NetworkUnstable") ++count;
        return count;
    }
    // Hiding leaves the node in place, so finding it is not enough and its active flag decides.
    bool UnstableShown() {
        engine::Node* node = UiLayer::GetUiNode("NetworkUnstable");
        return node && node->ActiveSelf();
    }
};

TEST_F(ViewHelperNoticesTest, TheUnstableIndicatorIsRecordedAndShownOnceUntilItIsHidden) {
    NetworkManager::NetWorkEnvironmentBadEvent.Invoke(true);
    h.StepFrames(2);
    // The repeat arrives while the indicator is already up and must change nothing: still one
    // record and one node.
    NetworkManager::NetWorkEnvironmentBadEvent.Invoke(true);
    h.StepFrames(2);
    EXPECT_EQ(networkLogs, std::vector<int32_t>{ViewHelper::NetworkLogUnstable});
    EXPECT_EQ(UnstableNodes(), 1);
    EXPECT_TRUE(UnstableShown());
    EXPECT_TRUE(helper->AlreadyShowNetWorkBadAni());

    // Checked without running a frame, so hiding has to take effect within the event itself.
    NetworkManager::NetWorkEnvironmentBadEvent.Invoke(false);
    EXPECT_FALSE(UnstableShown());
    EXPECT_FALSE(helper->AlreadyShowNetWorkBadAni());
    // Shown again after it was hidden: recorded again, the same node reused.
    NetworkManager::NetWorkEnvironmentBadEvent.Invoke(true);
    h.StepFrames(2);
    // NetworkLogUnstable is 0. The three bad-network events leave two records, because the second
    // came while the indicator was still shown.
    EXPECT_EQ(networkLogs, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(UnstableNodes(), 1);
    EXPECT_TRUE(UnstableShown());
}

// Runs the same table twice, first with the helper active and then deactivated, so both halves
// cover the same events.
TEST_F(ViewHelperNoticesTest, EveryNoticeFollowsItsEventOnlyWhileTheHelperIsActive) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        Names opened;
    };
    // The maintenance row uses now = 150 inside 100..200, which leads to the dialogue; a start
    // still ahead would give a tip and open no screen. For pre-registration, "1" opens the A view,
    // while "2" and the empty string open the B view.
    const Case cases[] = {
        {"suspension", [] { NetworkManager::NetWorkSuspendEvent.Invoke(); }, {"CommonDialogue"}},
        {"connect failed",
         [] { ConnectLoadingItem::ConnectFailEvent.Invoke("socketError:Error"); },
         {"PreloadCommonDialogue"}},
        {"pre-registration 1", [] { ConnectLoadingItem::PreRegisterEvent.Invoke("1"); }, {"PreRegisterAPopupView"}},
        {"pre-registration 2", [] { ConnectLoadingItem::PreRegisterEvent.Invoke("2"); }, {"PreRegisterBPopupView"}},
        {"pre-registration empty", [] { ConnectLoadingItem::PreRegisterEvent.Invoke(""); }, {"PreRegisterBPopupView"}},
        {"server opening", [] { ConnectLoadingItem::ServerOpenEvent.Invoke("{}"); }, {"PreloadCommonDialogue"}},
        {"configuration error",
         [] { LoginManager::GetConfigErrorEvent.Invoke("no config"); },
         {"PreloadErrorDialogue"}},
        {"maintenance under way",
         [] { ConnectLoadingItem::ShowMaintenanceInfoEvent.Invoke(100, 200, 150, nullptr); },
         {"PreloadMaintenanceDialogue"}},
    };
    for (const Case& c : cases) {
        c.raise();
        EXPECT_EQ(Opened(), c.opened) << c.what;
        CloseAll();
    }
    helper->GetNode()->SetActive(false);
    // The first pass recorded the suspension. Clearing here means that the empty list checked
    // below speaks only for the time after deactivation.
    networkLogs.clear();
    for (const Case& c : cases) {
        c.raise();
        EXPECT_EQ(Opened(), Names{}) << c.what << " after deactivation";
    }
    // This event opens none of the registered screens, so it is checked through the upload record
    // instead of the table.
    NetworkManager::NetWorkEnvironmentBadEvent.Invoke(true);
    EXPECT_TRUE(networkLogs.empty());
    // Activated again: subscribed once more, not twice.
    helper->GetNode()->SetActive(true);
    NetworkManager::NetWorkSuspendEvent.Invoke();
    EXPECT_EQ(Opened(), Names{"CommonDialogue"});
    // The single record is what proves a single subscription. A doubled one would record the
    // suspension twice, while Opened would still list the dialogue once.
    EXPECT_EQ(networkLogs, std::vector<int32_t>{ViewHelper::NetworkLogSuspended});
}

TEST_F(ViewHelperNoticesTest, TheSuspensionDialogueHidesTheMaskAndItsReloadButtonIsRecorded) {
    // Turned on by hand, so that the suspension has something to hide.
    mask->SetActive(true);
    NetworkManager::NetWorkSuspendEvent.Invoke();
    ASSERT_EQ(Opened(), Names{"CommonDialogue"});
    EXPECT_FALSE(mask->ActiveSelf());
    auto dialogue = Dialogue("CommonDialogue");
    ASSERT_TRUE(dialogue);
    // No dictionary entries are set in this test, and a text without one comes out as its key
    // behind a tilde. These checks therefore pin the keys, not a translation.
    EXPECT_EQ(dialogue->Title, "~disconnected_popup_title");
    EXPECT_EQ(dialogue->Contents, "~disconnected_lost_info");
    EXPECT_EQ(dialogue->Button0Contents, "~ui_reload");
    // The second button's text is optional: a value here means the dialogue offers a reconnect
    // button, and an empty optional in other tests means there is a single button.
    EXPECT_EQ(dialogue->Button1Contents, std::optional<std::string>("~ui_reconnect"));
    EXPECT_FALSE(dialogue->ShowCloseBtn);
    ASSERT_TRUE(dialogue->Button0CallBack);
    // Invoking the callback stands for pressing the button. The reload goes through the start-up
    // hook, which merely counts here, so the test continues in the same scene.
    dialogue->Button0CallBack();
    EXPECT_EQ(networkLogs, (std::vector<int32_t>{ViewHelper::NetworkLogSuspended, ViewHelper::NetworkLogReload}));
    EXPECT_EQ(reloads, 1);
}

TEST_F(ViewHelperNoticesTest, AReconnectionThatOpensWithinTenSecondsEndsTheSuspension) {
    testsupport::GameServer server{testsupport::GameServer::WakingHarness(h)};
    ConnectionSettings::Set({testsupport::GameServer::TestKey});
    testsupport::LoopbackNetwork network(h, true);
    network.ServeScene(server);
    // The suspension starts in the manager instead of by raising the event, so the reconnect
    // button has a real connection to work on.
    network.Manager->NetWorkSuspend(nullptr);
    ASSERT_EQ(Opened(), Names{"CommonDialogue"});
    auto dialogue = Dialogue("CommonDialogue");
    ASSERT_TRUE(dialogue && dialogue->Button1CallBack);
    // Closed before reconnecting, so that a dialogue found later can only come from a second
    // suspension. The parameter held above still carries the callback.
    CloseAll();
    dialogue->Button1CallBack();
    // Opening the socket depends on work outside the frame loop, hence the wait with a time limit.
    // The manager may have no socket yet, so the pointer is tested before its status.
    ASSERT_TRUE(h.RunUntilExternal(
        [&] {
            ConnectWebSocket* socket = network.Manager->GetConnectWebSocket();
            return socket && socket->RequestStatus() == RequestStates::Finished;
        },
        std::chrono::seconds(10)))
        << "the socket opens against the loopback server";
    // Taken after the socket has opened, so records made by the suspension and the reconnection
    // itself do not matter.
    const size_t records = networkLogs.size();
    // Eleven seconds in quarter-second steps go past the ten-second limit, so a wait that was
    // still running would suspend again here.
    h.StepSeconds(11.0, 0.25);
    EXPECT_EQ(Opened(), Names{}) << "no second suspension";
    EXPECT_EQ(networkLogs.size(), records) << "nothing recorded once the socket is open";
}

TEST_F(ViewHelperNoticesTest, AReconnectionThatDoesNotOpenWithinTenRealSecondsSuspendsAgain) {
    testsupport::LoopbackNetwork network(h, true);
    // Nothing listens there: every attempt fails and the socket never opens.
    GameConfig::LOGIN_IP = "127.0.0.1";
    GameConfig::LOGIN_PORT = testsupport::LoopbackServer::ClosedPort();
    // The wait counts real time: it runs out with the game paused too.
    h.SetTimeScale(0);
    network.Manager->NetWorkSuspend(nullptr);
    ASSERT_EQ(Opened(), Names{"CommonDialogue"});
    auto dialogue = Dialogue("CommonDialogue");
    ASSERT_TRUE(dialogue && dialogue->Button1CallBack);
    CloseAll();
    dialogue->Button1CallBack();
    EXPECT_TRUE(mask->ActiveSelf()) << "the reconnection shows the mask";
    // 9.5 seconds and then 1.0 more bracket the ten-second limit. The half second of room matters
    // because Opened runs two further frames before the first check.
    h.StepSeconds(9.5, 0.25);
    EXPECT_EQ(Opened(), Names{}) << "still waiting";
    h.StepSeconds(1.0, 0.25);
    // The suspension closes the socket, whose close is reported from the connection's own thread.
    ASSERT_TRUE(h.RunUntilExternal([&] { return ui.Manager().CheckUiExistInStack("CommonDialogue"); },
                                   std::chrono::seconds(10)))
        << "suspended again: the dialogue is back";
    EXPECT_FALSE(mask->ActiveSelf());
    // Read again, because the pointer from before still holds the parameter of the first
    // suspension.
    dialogue = Dialogue("CommonDialogue");
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Title, "~disconnected_popup_title");
    EXPECT_EQ(dialogue->Button1Contents, std::optional<std::string>("~ui_reconnect"));
}

// A battle is recognised by BattleUiPage being open. Both directions of the event are tried with
// and without it.
TEST_F(ViewHelperNoticesTest, AReconnectionTogglesTheMaskExceptDuringABattle) {
    NetworkManager::SocketReconnectEvent.Invoke(true);
    EXPECT_TRUE(mask->ActiveSelf());
    NetworkManager::SocketReconnectEvent.Invoke(false);
    EXPECT_FALSE(mask->ActiveSelf());

    ui.Open("BattleUiPage");
    NetworkManager::SocketReconnectEvent.Invoke(true);
    EXPECT_FALSE(mask->ActiveSelf()) << "not shown during a battle";
    // The mask was left off by the step before, so it is switched on by hand; otherwise an ignored
    // hide could not be told from one that was carried out.
    mask->SetActive(true);
    NetworkManager::SocketReconnectEvent.Invoke(false);
    EXPECT_TRUE(mask->ActiveSelf()) << "nor hidden";
}

// Covers the three outcomes: a tip before the start, the dialogue from the start up to and
// including the end, and nothing afterwards.
TEST_F(ViewHelperNoticesTest, MaintenanceGivesTheCountdownTipInWholeMinutesThenTheDialogue) {
    I18N::Dictionary()["server_maintenance_countdown_info"] = "maintenance in {0} min";
    struct Case {
        int64_t start, end, now;
        std::vector<std::string> tips;
        // Seconds the dialogue is expected to receive, or empty when no dialogue may open. Zero is
        // a real value here: the dialogue opens with no time left.
        std::optional<int64_t> dialogueSeconds;
    };
    // Minutes are rounded up: with now = 1000, a start at 1061 is 61 seconds away and gives 2,
    // while 60 seconds and 1 second both give 1. Once the start is reached the dialogue gets end
    // minus now, so 2000 - 1000 = 1000. An end equal to now still opens it with 0, and an end of
    // 999 shows nothing.
    const Case cases[] = {
        {1061, 2000, 1000, {"maintenance in 2 min"}, std::nullopt},
        {1060, 2000, 1000, {"maintenance in 1 min"}, std::nullopt},
        {1001, 2000, 1000, {"maintenance in 1 min"}, std::nullopt},
        {1000, 2000, 1000, {}, 1000},
        {500, 1000, 1000, {}, 0},
        {500, 999, 1000, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        tips.clear();
        bool done = false;
        // The action captures a local by reference, so it may run only within this iteration, as
        // it does below.
        ConnectLoadingItem::ShowMaintenanceInfoEvent.Invoke(c.start, c.end, c.now, [&] { done = true; });
        const std::string what =
            std::to_string(c.start) + ".." + std::to_string(c.end) + " at " + std::to_string(c.now);
        EXPECT_EQ(tips, c.tips) << what;
        EXPECT_EQ(Opened(), c.dialogueSeconds ? Names{"PreloadMaintenanceDialogue"} : Names{}) << what;
        if (c.dialogueSeconds) {
            // The pointer form of any_cast yields null unless the stored type matches exactly, so
            // the helper has to pass a pair of int64_t and std::function<void()>, not merely
            // something convertible.
            const auto* param = std::any_cast<MaintenanceParam>(&ui.Screen("PreloadMaintenanceDialogue")->LastParam);
            ASSERT_TRUE(param) << what;
            EXPECT_EQ(param->first, *c.dialogueSeconds) << what;
            ASSERT_TRUE(param->second);
            param->second();
            EXPECT_TRUE(done) << "the done action travels with the seconds";
        }
        CloseAll();
    }
    // Without a notice-tip display the countdown shows nothing.
    CommonNoticeTip::ShowNoticeTipAction.Remove(tipToken);
    tips.clear();
    // Same times as the first row, which gave the two-minute tip, but called directly on the
    // helper. With nobody subscribed, the call has to get through an empty action.
    helper->ShowMaintenanceInfo(1061, 2000, 1000, nullptr);
    EXPECT_TRUE(tips.empty());
}

TEST_F(ViewHelperNoticesTest, TheConnectionFailureOffersTheReloadAndTheConfigurationErrorOnlyQuitting) {
    // The text after the colon is a marker: the dialogue must show the general failure message and
    // leave this out.
    ConnectLoadingItem::ConnectFailEvent.Invoke("socketError:secret detail");
    ASSERT_EQ(Opened(), Names{"PreloadCommonDialogue"});
    auto failed = Dialogue("PreloadCommonDialogue");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->Title, "~error_8001");
    EXPECT_EQ(failed->Contents, "~network_connection_failed") << "the reason is not shown";
    EXPECT_EQ(failed->Button0Contents, "~ui_ok");
    EXPECT_FALSE(failed->Button1Contents);
    EXPECT_FALSE(failed->ShowCloseBtn);
    ASSERT_TRUE(failed->Button0CallBack);
    failed->Button0CallBack();
    EXPECT_EQ(reloads, 1);
    CloseAll();

    LoginManager::GetConfigErrorEvent.Invoke("config: 500");
    ASSERT_EQ(Opened(), Names{"PreloadErrorDialogue"});
    auto error = Dialogue("PreloadErrorDialogue");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Title, "~error_popup_title");
    // Unlike the connection failure, the configuration error shows the event's text unchanged.
    EXPECT_EQ(error->Contents, "config: 500");
    EXPECT_EQ(error->Button0Contents, "~ui_ok");
    EXPECT_FALSE(error->Button1Contents);
    EXPECT_FALSE(error->ShowCloseBtn);
    EXPECT_FALSE(error->ShowFAQBtn);
    // Checked before the button as well, so the request seen afterwards must come from the
    // callback and not from opening the dialogue.
    EXPECT_FALSE(h.Engine().GetApplication().QuitRequested());
    ASSERT_TRUE(error->Button0CallBack);
    error->Button0CallBack();
    EXPECT_TRUE(h.Engine().GetApplication().QuitRequested());
    // Still the one reload from the first half of the test.
    EXPECT_EQ(reloads, 1) << "no reload";
}

TEST_F(ViewHelperNoticesTest, TheServerOpeningPopupShowsTheGameLanguagesTextsAndOpensOnlyWebAddresses) {
    // Texts are looked up under the language number written as a string: with 10 the entry "10" is
    // used and "1" is ignored, even when it is the only one.
    I18NLoadingItem::SetSystemLanguage(10);
    I18N::Dictionary()["common_dialogue_title"] = "Notice";
    struct Case {
        const char* what;
        std::string data;
        std::string button, contents;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"full",
         R"({"button_desc": {"10": "Go", "1": "Los"}, "tips": {"10": "Soon"}, "more_info": "https://x.test/a"})",
         "Go",
         "Soon",
         {"https://x.test/a"}},
        {"no button text", R"({"tips": {"10": "Soon"}, "more_info": "http://x.test"})", "", "Soon", {"http://x.test"}},
        {"another language only", R"({"button_desc": {"1": "Los"}, "tips": {"1": "Bald"}})", "", "", {}},
        {"no address", R"({"button_desc": {"10": "Go"}})", "Go", "", {}},
        {"a script address", R"x({"more_info": "javascript:alert(1)"})x", "", "", {}},
        {"a file address", R"({"more_info": "file:///etc/passwd"})", "", "", {}},
        {"a bare scheme", R"({"more_info": "https://"})", "", "", {}},
        {"no host before the path", R"({"more_info": "http:///etc/x"})", "", "", {}},
        {"no host before the query", R"({"more_info": "https://?a=1"})", "", "", {}},
        {"no host before the fragment", R"({"more_info": "https://#top"})", "", "", {}},
        {"a blank host", R"({"more_info": "https:// x.test"})", "", "", {}},
        {"not an object", R"(["https://x.test"])", "", "", {}},
        {"not JSON", "{", "", "", {}},
        {"texts of another type", R"({"button_desc": {"10": 5}, "tips": "Soon", "more_info": 7})", "", "", {}},
    };
    for (const Case& c : cases) {
        // The application keeps adding to one list across the rows, so its length is noted here
        // and only what the button adds is compared below.
        const size_t before = h.Engine().GetApplication().OpenedAddresses().size();
        ConnectLoadingItem::ServerOpenEvent.Invoke(c.data);
        ASSERT_EQ(Opened(), Names{"PreloadCommonDialogue"}) << c.what;
        auto dialogue = Dialogue("PreloadCommonDialogue");
        ASSERT_TRUE(dialogue) << c.what;
        EXPECT_EQ(dialogue->Title, "Notice") << c.what;
        EXPECT_EQ(dialogue->Button0Contents, c.button) << c.what;
        EXPECT_EQ(dialogue->Contents, c.contents) << c.what;
        EXPECT_FALSE(dialogue->Button1Contents) << c.what;
        EXPECT_FALSE(dialogue->ShowCloseBtn) << c.what;
        ASSERT_TRUE(dialogue->Button0CallBack) << c.what;
        // Pressed in each row, including those without a usable address, where it must open
        // nothing.
        dialogue->Button0CallBack();
        const auto& all = h.Engine().GetApplication().OpenedAddresses();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.opened)
            << c.what;
        CloseAll();
    }
    // The language is static too and is not among the things TearDown resets by name.
    I18NLoadingItem::ResetStaticFields();
}

// Builds the record from three sources: the stored settings, the native device call, and the
// static player and account data. It is read back from the arguments recorded at the native
// boundary.
TEST_F(ViewHelperNoticesTest, SupportGetsTheContextRecordInOrderAndTheRecordIsNeverLogged) {
    h.Engine().GetSettings().SetString("UserIdKey", "p1");
    platform::AndroidHelper::SetAnswer("getUniquePsuedoID", "device-9");
    auto user = UserData::GetUserDataFromJson(
        R"({"id": "p1", "nickname": "Ann", "alliance_id": "a7", "kingdom_id": "k2", "gem_point": 120, "level": 33})");
    auto account = std::make_shared<AccountData>();
    account->GEmail = "ann@mail.test";
    account->FbId = "fb5";

    // Takes the first recorded call of that method that has an argument. Without one it returns a
    // null value, which fails the is_object check. The ordered JSON type keeps the keys as they
    // were sent, where the default type would sort them.
    auto contextOf = [](const std::string& method) {
        for (const auto& call : platform::AndroidHelper::Calls())
            if (call.method == method && call.argument) return nlohmann::ordered_json::parse(*call.argument);
        return nlohmann::ordered_json();
    };
    // Capturing starts before the first support call, so the log checks after the loop cover all
    // four types.
    testsupport::LogCapture log;
    UserDataUpdateManager::UserDataInstance = user;
    UserDataUpdateManager::AccountDataInstance = account;
    // Types 0 to 3 are the valid indexes into HelpShiftMethods. Calls are cleared each time, so a
    // record from the previous type cannot satisfy the check.
    for (int32_t type = 0; type < 4; ++type) {
        platform::AndroidHelper::ClearCalls();
        // With the start-up slot empty, the record has to come from the direct call and not by way
        // of the slot.
        StartupHooks::ViewHelperCallHelpShift = nullptr;
        ViewHelper::CallHelpShift(type, "faq-3", "my text");
        nlohmann::ordered_json context = contextOf(ViewHelper::HelpShiftMethods[type]);
        ASSERT_TRUE(context.is_object()) << type;
        // Numbers are sent as text as well: the gem_point of 120 arrives as goldPoint "120".
        for (const auto& [key, value] : context.items()) EXPECT_TRUE(value.is_string()) << key;
        // Comparing the dumped text makes the order of the keys count as well as their values.
        // GEmail fills both gcId and gpEmail, while email stays empty even though an address is
        // known.
        EXPECT_EQ(context.dump(), nlohmann::ordered_json({{"id", "p1"},
                                                          {"email", ""},
                                                          {"name", "Ann"},
                                                          {"qaId", "faq-3"},
                                                          {"allianceId", "a7"},
                                                          {"kingdomId", "k2"},
                                                          {"deviceId", "device-9"},
                                                          {"goldPoint", "120"},
                                                          {"level", "33"},
                                                          {"gcId", "ann@mail.test"},
                                                          {"fbId", "fb5"},
                                                          {"gpEmail", "ann@mail.test"},
                                                          {"text", "my text"}})
                                      .dump());
    }
    EXPECT_FALSE(log.Contains("ann@mail.test"));
    EXPECT_FALSE(log.Contains("my text"));

    // Without player and account data their entries are empty; type 4 sends nothing.
    UserDataUpdateManager::UserDataInstance = nullptr;
    UserDataUpdateManager::AccountDataInstance = nullptr;
    platform::AndroidHelper::ClearCalls();
    ViewHelper::CallHelpShift(1, "", "t");
    nlohmann::ordered_json bare = contextOf("helpshiftFAQs");
    // The fallback "?" tells a missing key from an empty one, so each entry must be present and
    // blank. The keys id and deviceId are not listed, since the setting and the native answer
    // given above remain in force.
    for (const char* key : {"name", "allianceId", "kingdomId", "goldPoint", "level", "gcId", "fbId", "gpEmail"})
        EXPECT_EQ(bare.value(key, "?"), "") << key;
    platform::AndroidHelper::ClearCalls();
    ViewHelper::CallHelpShift(4, "faq", "t");
    // Together with 4 above, -1 tries both sides of the valid range 0 to 3; neither may reach the
    // native side.
    ViewHelper::CallHelpShift(-1, "faq", "t");
    EXPECT_TRUE(platform::AndroidHelper::Calls().empty());

    // The login step reaches it through its start-up slot.
    InstallUiStartupHooks();
    // The calls were cleared above and the two invalid types added none, so the count of one
    // belongs to this call alone.
    StartupHooks::CallHelpShift(StartupHooks::HelpShiftConversation, "faq", "t");
    EXPECT_EQ(platform::AndroidHelper::CallCount("helpshiftConversation"), 1u);
}

}  // namespace
