// The login step and the account pop-up against the loopback game server: the socket, the login manager, the
// UI manager and the dialogues are real; the pop-up's buttons are tapped by path and the native side is the
// device helper's stand-in.

#include "startup/loading/LoginLoadingItem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "features/heroes/HeroCommands.h"
#include "features/mail/MailCommands.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "net/AccountCommands.h"
#include "net/LoginManager.h"
#include "net/NetCommands.h"
#include "net/NetworkManager.h"
#include "net/PlatformAsync.h"
#include "net/UserDataLoadingHooks.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/native/AndroidHelper.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "player/UserDataLoading.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoginAnswers.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/UiFixture.h"
#include "ui/UiStartupHooks.h"
#include "ui/dialogues/AccountLoginPopupIntView.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using dialoguetest::Ref;
using testsupport::GameServer;

// Serves both as the key in ScreenRegistry and as the name of the node that Screen() looks for in
// the UI layer.
constexpr const char* kPopup = "LoginAccountPopupInView";

// Holds one login step with all it talks to. A test connects (or leaves that to the step), stores
// an id if the case needs one, calls StartStep and then taps buttons or raises the static events.
// It judges the outcome by three things: the login and register requests the server received, the
// screens that are active, and the entries in events. Tests that loop over a table of starts call
// Fresh at the top of each row.
class LoginStep : public ::testing::Test {
protected:
    LoginStep() : server(GameServer::WakingHarness(h)) {}

    void SetUp() override {
        ResetStatics();
        ConnectionSettings::Set({GameServer::TestKey});
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        InstallUserDataLoadingHooks();
        InstallUiStartupHooks();
        // These two slots are filled after InstallUiStartupHooks, so the recording lambdas are
        // what stays in them. A reload or a call for support then shows up as an entry in events,
        // for example "help 0 [][]" for type 0 with two empty strings.
        StartupHooks::ReloadManagerReload = [this] { events.push_back("reload"); };
        StartupHooks::ViewHelperCallHelpShift = [this](int32_t type, const std::string& a, const std::string& b) {
            events.push_back("help " + std::to_string(type) + " [" + a + "][" + b + "]");
        };
        AnyDataChangeListener::EnterGameBefore = true;
        testsupport::AddLoginDesignData(data);
        data.Load();
        // Only some of the texts are loaded. A key without a text is shown as the key after a
        // tilde, which is why tests expect labels such as "~ui_exit" and "~ui_retry". The load
        // comes after ResetStatics, which resets I18N; Fresh resets it too and does not load
        // again, so the tests that call Fresh compare no labels.
        testsupport::LoadLanguage(
            {"error_popup_title=Error\nban_login_info_1=Banned for {0}\n"
             "error_login_failed=Login failed for \nui_confirm=OK\nui_contact_us=Support\n"
             "unit_day=d\nunit_hour=h\nunit_min=m\nunit_sec=s\n"});
        PutPopup();
        PutDialogue("ConfirmDialogT2", "ConfirmDialogT2", false);
        PutDialogue("PreloadErrorDialogue", "PreloadErrorDialogue", true);

        // The answers are in place before the network is built, so the first request already finds
        // them.
        testsupport::StartupAnswers::Serve(server, serverTime);
        BuildNetwork();
    }

    // The network, the login manager and the native bridge on a new root.
    void BuildNetwork() {
        RegisterNetCommands();
        RegisterHeroCommands();
        RegisterMailCommands();
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        network->ServeScene(server);
        network->Root->AddComponent<PlatformAsync>();
        login = network->Root->AddComponent<LoginManager>();
        // Wired by hand, because no scene template fills this field here.
        login->ConnectWebSocketField = network->Connection;
        // Records that the step asked for the start button, the outcome of a pop-up closed without
        // a login.
        LoginLoadingItem::CloseAccountView.Add([this] { events.push_back("close account view"); });
        // Lets the components just added go through one frame before a test connects.
        h.Step();
    }

    // A new start for the next case of a table: new components, nothing stored, nothing recorded.
    void Fresh() {
        // The step goes before the network it uses, and at once, so that nothing of the last row
        // reacts to the next. The null check covers the first row, where no step has been started
        // yet.
        if (step) h.Engine().DestroyImmediate(step->GetNode());
        step = nullptr;
        // The root is reached through network, so it has to be destroyed before the pointer is
        // reset.
        h.Engine().DestroyImmediate(network->Root);
        network.reset();
        ResetStatics();
        // Removes the stored player id, which would otherwise turn a row without an id into an
        // automatic login.
        Settings().DeleteAll();
        events.clear();
        // The server lives on through all rows and keeps its list of requests, so the current
        // length marks where this row begins. LoginRequests and Named look at nothing before it.
        firstRequest = server.RequestCount();
        BuildNetwork();
    }

    void TearDown() override {
        ResetStatics();
        ConnectionSettings::ResetStaticFields();
        // The slots are static and hold lambdas that capture this fixture, so they must be emptied
        // before it is destroyed.
        StartupHooks::Clear();
        // A test sets this hook to a lambda over its own local vector. It is cleared here too,
        // because a failed ASSERT leaves the test before its own clean-up.
        LoginManager::Hooks::ClientErrorCodeLog = nullptr;
        UserDataLoading::Hooks::Clear();
        // The address is static as well; a port set by one test would send the next one to the
        // wrong place.
        GameConfig::LOGIN_IP.clear();
        GameConfig::LOGIN_PORT = 0;
    }

    // Brings back the state of a process that has not logged in. Login result, pending switch,
    // token and account check are set one by one besides the ResetStaticFields calls, so that no
    // case inherits the choice made in the one before. SetUp and Fresh call it before
    // BuildNetwork, which adds a listener to a static event of the step.
    static void ResetStatics() {
        testsupport::LoopbackNetwork::ResetStatics();
        LoginLoadingItem::ResetStaticFields();
        LoginLoadingItem::FinishLogin = false;
        LoadingItemBase::ResetStaticFields();
        LoginManager::ResetStaticFields();
        LoginManager::IsSwitchAccount = false;
        LoginManager::AccountToken.reset();
        LoginManager::CheckAccountHave = false;
        LoginManager::CreateNewAccount = false;
        AccountData::IsLoginSuccess = false;
        PlatformAsync::NativeCallbacks.clear();
        platform::AndroidHelper::Reset();
        I18N::ResetStaticFields();
    }

    void PutPopup() {
        using dialoguetest::Button;
        using dialoguetest::Node;
        // A reference with "#" points to a component on the named child, one without it to the
        // child node itself. Each name must match a child in the list below.
        const Json fields = {{"WaitPanel", Ref("WaitPanel")},
                             {"OsButton", Ref("OsButton#engine::Button")},
                             {"FbButton", Ref("FbButton#engine::Button")},
                             {"FastGameButton", Ref("FastGameButton#engine::Button")},
                             {"GoogleButton", Ref("GoogleButton#engine::Button")}};
        const Json children =
            Json::array({Button("OsButton", {-300, 0}), Button("FbButton", {0, 0}), Button("FastGameButton", {300, 0}),
                         Button("GoogleButton", {0, 300}), Node("WaitPanel")});
        // Stored under the path that the registry gives for the screen, so the UI manager loads it
        // by its normal lookup. The name must be registered, as the result of Find is used
        // unchecked.
        h.Content().Put(std::string(ScreenRegistry::Find(kPopup)->path),
                        dialoguetest::TemplateText(kPopup, "AccountLoginPopupIntView", fields, children));
    }
    // Puts a dialogue's template where its kind is looked up: with builtIn in the resources,
    // otherwise in the content. Of the two dialogues used here only PreloadErrorDialogue is built
    // in.
    void PutDialogue(const std::string& name, const std::string& type, bool builtIn) {
        (builtIn ? h.Resources() : h.Content())
            .Put(std::string(ScreenRegistry::Find(name)->path), dialoguetest::DialogueTemplate(name, type));
    }

    // The step on its own node, started as the loading screen starts it.
    void StartStep() {
        engine::Node* node = h.Engine().GetScene("Main")->CreateRoot("Login");
        step = node->AddComponent<LoginLoadingItem>();
        step->Weight = 1;
        // Steps no frame itself, so the caller can still look at the state before the first wait.
        step->StartRoutine(step->LoadingRoutine());
    }
    // For waits that depend on the server, whose answers come in real time: the limit is ten
    // seconds and not a number of frames. Where frames alone are enough, the tests use h.RunUntil
    // or Open.
    bool Until(const std::function<bool()>& predicate) { return h.RunUntilExternal(predicate, 10s); }
    bool Connect() { return network->Connect(server); }

    engine::Settings& Settings() { return h.Engine().GetSettings(); }
    // Writes the id where the login manager looks for it. Call it after Fresh, which empties the
    // settings, and before StartStep.
    void StoreId(const std::string& id) { Settings().SetString(std::string(LoginManager::UserIdKey), id); }
    // Names of the login and register requests of this case, in the order they arrived. Others,
    // such as get_config, are left out, so a test can compare the whole list and notice a request
    // too many.
    std::vector<std::string> LoginRequests() const {
        std::vector<std::string> names;
        const std::vector<GameServer::Request> requests = server.Requests();
        for (size_t i = firstRequest; i < requests.size(); ++i)
            if (requests[i].name == "login" || requests[i].name == "register") names.push_back(requests[i].name);
        return names;
    }
    // The last request of that name since the case began.
    GameServer::Request Named(const std::string& name) const {
        const std::vector<GameServer::Request> requests = server.Requests();
        // Counts down with i one above the index, so the unsigned value cannot wrap when
        // firstRequest is 0. With three requests and firstRequest 1 it looks at indexes 2 and 1.
        for (size_t i = requests.size(); i > firstRequest; --i)
            if (requests[i - 1].name == name) return requests[i - 1];
        // Without a match the result is an empty request, so callers check the name or the
        // parameters first.
        return {};
    }
    // Gives null for a screen that is absent and also for one that exists but is hidden, so
    // comparing with nullptr means "not shown" in either case.
    engine::Node* Screen(const std::string& name) {
        engine::Node* node = ui.Layer(ScreenRegistry::Find(name)->layer)->Find(name);
        return node && node->ActiveSelf() ? node : nullptr;
    }
    // Builds the full path that Tap needs, from the canvas through the screen's layer to the
    // control.
    std::string PathOf(const std::string& name, const std::string& control) {
        return std::string("UiCanvas/") + UiLayerName(ScreenRegistry::Find(name)->layer) + "/" + name + "/" + control;
    }
    // Only for a screen that is shown: neither the screen nor the child nor its text component is
    // checked for null, so assert Open or a similar wait first.
    std::string Label(const std::string& name, const std::string& path) {
        return Screen(name)->Find(path)->GetComponent<engine::Text>()->text;
    }
    // Opens nothing itself; it waits up to 30 frames for the screen to appear and tells whether it
    // did.
    bool Open(const std::string& name) {
        return h.RunUntil([&] { return Screen(name) != nullptr; }, 30);
    }
    // The pop-up must be shown, since the result of Screen is used unchecked.
    bool WaitPanelShown() { return Screen(kPopup)->Find("WaitPanel")->ActiveSelf(); }

    // The order of the members matters. ui and server are constructed from h, so h has to come
    // first, and being first it is also destroyed last. network is declared after server and so
    // goes before it.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    GameServer server;
    testsupport::PlayerDesignData data;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    // login and step belong to their nodes and are not freed here. BuildNetwork replaces login,
    // and Fresh sets step to null once its node is destroyed.
    LoginManager* login = nullptr;
    LoginLoadingItem* step = nullptr;
    int64_t serverTime = Foundation::Utility::GetTimeStamp() - 100;
    // What the hooks and the close listener reported, in order. An empty list means that no
    // reload, no support call and no offer of the start button took place.
    std::vector<std::string> events;
    size_t firstRequest = 0;
};

TEST_F(LoginStep, AStoredIdWithoutASwitchLogsInAtOnceWithNoPopup) {
    ASSERT_TRUE(Connect());
    StoreId("1000042");
    StartStep();
    ASSERT_TRUE(Until([&] { return step->Complete; }));
    // An id is stored and no switch is pending, which is the one combination in these tests that
    // logs in without asking the player.
    EXPECT_EQ(step->AccountStatusEnum, AccountStatusEnum::HaveLocalAccount);
    EXPECT_EQ(LoginRequests(), std::vector<std::string>{"login"});
    EXPECT_EQ(UserDataUpdateManager::UserDataInstance->Id, "1000042");
    EXPECT_EQ(Screen(kPopup), nullptr);
    EXPECT_TRUE(events.empty());
}

// Connect is left out on purpose here: the step finds the socket closed and has to open it before
// it can send the login.
TEST_F(LoginStep, TheStepConnectsFirstWhenTheSocketIsNotOpen) {
    StoreId("1000042");
    StartStep();
    ASSERT_TRUE(Until([&] { return step->Complete; }));
    std::vector<std::string> names;
    for (const GameServer::Request& r : server.Requests()) names.push_back(r.name);
    // Guards the two indexed reads below. More requests may follow the login, so the exact number
    // is not checked.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "get_config");
    EXPECT_EQ(names[1], "login");
}

// Both rows show the pop-up, for different reasons: the first has no id to log in with, the second
// has one but a pending switch keeps the step from using it unasked. The same button then
// registers a new player or logs the stored one in.
TEST_F(LoginStep, TheGuestButtonRegistersWithoutAStoredIdAndLogsTheStoredPlayerInAfterASwitch) {
    struct Case {
        const char* what;
        std::string storedId;
        bool switching;
        AccountStatusEnum status;
        const char* request;
        std::string player;
    };
    for (const Case& c :
         {Case{"no stored id", "", false, AccountStatusEnum::HaveNull, "register",
               std::to_string(testsupport::StartupAnswers::FirstPlayerId)},
          Case{"a pending switch", "1000042", true, AccountStatusEnum::SwitchAccount, "login", "1000042"}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        ASSERT_TRUE(Connect());
        if (!c.storedId.empty()) StoreId(c.storedId);
        // Set after Fresh, which clears the flag, and before StartStep, which leads to the status
        // checked below.
        LoginManager::IsSwitchAccount = c.switching;
        StartStep();
        ASSERT_TRUE(Open(kPopup));
        EXPECT_EQ(step->AccountStatusEnum, c.status);
        EXPECT_FALSE(WaitPanelShown());
        EXPECT_TRUE(LoginRequests().empty()) << "nothing is sent before a button is tapped";
        h.Tap(PathOf(kPopup, "FastGameButton"));
        ASSERT_TRUE(Until([&] { return step->Complete; }));
        // The login uses up the pending switch; left on, it would bring the pop-up back at the
        // next start.
        EXPECT_FALSE(LoginManager::IsSwitchAccount);
        EXPECT_EQ(LoginRequests(), std::vector<std::string>{c.request});
        EXPECT_EQ(UserDataUpdateManager::UserDataInstance->Id, c.player);
        // After a registration this is the new player's id, so the next start finds a stored
        // account.
        EXPECT_EQ(Settings().GetString(std::string(LoginManager::UserIdKey)), c.player);
        // Closing the screen takes a moment after the step has completed.
        h.StepFrames(2);
        EXPECT_EQ(Screen(kPopup), nullptr);
        EXPECT_TRUE(events.empty()) << "a close after a login does not offer the start button";
    }
}

TEST_F(LoginStep, TheGuestButtonAfterACompletedLoginClosesThePopupWithNoRequest) {
    ASSERT_TRUE(Connect());
    // Only the flag is set, with no stored id. The step therefore still opens the pop-up, while
    // the button finds the login already done.
    AccountData::IsLoginSuccess = true;
    StartStep();
    ASSERT_TRUE(Open(kPopup));
    h.Tap(PathOf(kPopup, "FastGameButton"));
    // No answer from the server is involved, so a limit in frames is enough.
    ASSERT_TRUE(h.RunUntil([&] { return step->Complete; }, 30));
    EXPECT_TRUE(LoginRequests().empty());
    EXPECT_EQ(Screen(kPopup), nullptr);
}

TEST_F(LoginStep, ClosingThePopupWithoutALoginOffersTheStartButtonWhichReopensIt) {
    ASSERT_TRUE(Connect());
    StartStep();
    ASSERT_TRUE(Open(kPopup));
    // Closed by a direct call, because the template made by PutPopup has no close button.
    Screen(kPopup)->GetComponent<AccountLoginPopupIntView>()->CloseMethod();
    h.StepFrames(2);
    EXPECT_EQ(Screen(kPopup), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"close account view"});
    // Closing is not an answer: the step goes on waiting and the loading cannot move past it.
    EXPECT_FALSE(step->Complete);
    LoginLoadingItem::StartButtonClickEvent.Invoke();
    EXPECT_TRUE(Open(kPopup));
    EXPECT_TRUE(LoginRequests().empty());
}

TEST_F(LoginStep, BansShowTheirDialoguesWhoseFirstButtonQuitsAndSecondOpensSupport) {
    ASSERT_TRUE(Connect());
    StoreId("1000042");
    StartStep();
    // The step is logged in first, so no pop-up is in the way. It goes on listening to the login
    // manager's events after it has completed.
    ASSERT_TRUE(Until([&] { return step->Complete; }));
    struct Case {
        const char* status;
        int64_t seconds;
        const char* contents;
        const char* button;
        std::vector<std::string> events;
        bool quits;
    };
    // 90061 seconds are 86400 + 3600 + 60 + 1, that is 1 day, 1 hour, 1 minute and 1 second; the
    // text shows 1d1h1m and leaves out the second. Status 40003 has a text without a time, and its
    // key is not loaded, hence the tilde.
    for (const Case& c : {Case{"40003", 0, "~ban_login_info_0", "Button1", {"help 0 [][]"}, false},
                          Case{"40004", 90061, "Banned for 1d1h1m", "Button1", {"help 0 [][]"}, false},
                          // Last: the engine keeps the quit request.
                          Case{"40004", 90061, "Banned for 1d1h1m", "Button0", {}, true}}) {
        SCOPED_TRACE(std::string(c.status) + " " + c.button);
        // The rows share one login and do not call Fresh, which would reset the texts compared
        // below, so the list is emptied by hand.
        events.clear();
        LoginManager::LoginAccountErrorEvent.Invoke(c.status, c.seconds);
        ASSERT_TRUE(Open("ConfirmDialogT2"));
        EXPECT_EQ(Label("ConfirmDialogT2", "Title"), "Error");
        EXPECT_EQ(Label("ConfirmDialogT2", "Contents"), c.contents);
        EXPECT_EQ(Label("ConfirmDialogT2", "Button0/Label"), "~ui_exit");
        EXPECT_EQ(Label("ConfirmDialogT2", "Button1/Label"), "Support");
        // Without a close button the player has to pick one of the two answers.
        EXPECT_FALSE(Screen("ConfirmDialogT2")->Find("CloseBtn")->ActiveSelf());
        h.Tap(PathOf("ConfirmDialogT2", c.button));
        h.StepFrames(2);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(h.Engine().GetApplication().QuitRequested(), c.quits);
        EXPECT_EQ(Screen("ConfirmDialogT2"), nullptr);
    }
}

TEST_F(LoginStep, TheStartButtonAndAnExpiredProviderTokenLogInAgainWithAStoredIdAndOtherwiseReopenThePopup) {
    struct Case {
        const char* what;
        std::string storedId;
        std::function<void()> raise;
        std::vector<std::string> requests;
        bool popup;
    };
    const auto startButton = [] { LoginLoadingItem::StartButtonClickEvent.Invoke(); };
    const auto tokenExpired = [] { LoginManager::SdkLoginTokenExpired.Invoke(); };
    // With a stored id the list holds two logins: the first is the step's own at its start, the
    // second is the answer to the event. Without one nothing is ever sent, and the event brings
    // the pop-up back.
    for (const Case& c : {Case{"start button, stored id", "1000042", startButton, {"login", "login"}, false},
                          Case{"expired token, stored id", "1000042", tokenExpired, {"login", "login"}, false},
                          Case{"start button, no stored id", "", startButton, {}, true},
                          Case{"expired token, no stored id", "", tokenExpired, {}, true}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        ASSERT_TRUE(Connect());
        if (!c.storedId.empty()) StoreId(c.storedId);
        StartStep();
        if (c.storedId.empty()) {
            ASSERT_TRUE(Open(kPopup));
            // The pop-up opens by itself when no id is stored. It has to be gone before the event
            // is raised, or its return could not be told from its never having left.
            Screen(kPopup)->GetComponent<AccountLoginPopupIntView>()->CloseMethod();
            h.StepFrames(2);
            ASSERT_EQ(Screen(kPopup), nullptr);
        } else {
            ASSERT_TRUE(Until([&] { return step->Complete; }));
        }
        c.raise();
        // The pop-up needs frames only, while the second login has to reach the server, so the two
        // outcomes are waited for differently.
        if (c.popup)
            EXPECT_TRUE(Open(kPopup));
        else
            EXPECT_TRUE(Until([&] { return LoginRequests().size() == c.requests.size(); }));
        // Gives a surplus request or an unwanted pop-up time to appear before the final checks.
        h.StepFrames(3);
        EXPECT_EQ(LoginRequests(), c.requests);
        EXPECT_EQ(Screen(kPopup) != nullptr, c.popup);
    }
}

TEST_F(LoginStep, ADisabledStepAnswersNoneOfTheEventsItListensTo) {
    struct Case {
        const char* what;
        std::function<void()> raise;
    };
    for (const Case& c :
         {Case{"a ban", [] { LoginManager::LoginAccountErrorEvent.Invoke("40003", 0); }},
          Case{"a failed login", [] { LoginManager::LoginAccountErrorEvent.Invoke("500", 0); }},
          Case{"a lost connection",
               [] { LoginManager::LoginAccountErrorEvent.Invoke(std::string(LoginManager::ConnectFailedStatus), 0); }},
          Case{"the start button", [] { LoginLoadingItem::StartButtonClickEvent.Invoke(); }},
          Case{"an expired provider token", [] { LoginManager::SdkLoginTokenExpired.Invoke(); }},
          Case{"a login that gave up", [] { LoginManager::LoginGaveUpEvent.Invoke(); }}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        ASSERT_TRUE(Connect());
        StoreId("1000042");
        StartStep();
        ASSERT_TRUE(Until([&] { return step->Complete; }));
        // Disabled only after the login is complete, so the start of the step is not affected and
        // what remains to be tested is its reaction to the events.
        step->SetEnabled(false);
        c.raise();
        h.StepFrames(5);
        // The one login is the step's own from before it was disabled; a second would mean that
        // the start button or the expired token was still answered.
        EXPECT_EQ(LoginRequests(), std::vector<std::string>{"login"});
        for (const char* screen : {kPopup, "ConfirmDialogT2", "PreloadErrorDialogue"})
            EXPECT_EQ(Screen(screen), nullptr) << screen;
    }
}

TEST_F(LoginStep, AReconnectionThatFailsBeforeTheLoginShowsTheConnectionLostDialogue) {
    // Set before the step starts. The test does not call Connect, so the step makes the connection
    // itself and runs into this port.
    GameConfig::LOGIN_PORT = 1;  // nothing listens there
    StoreId("1000042");
    StartStep();
    // 400 frames of 0.05 s give the attempts to connect up to 20 s of engine time.
    ASSERT_TRUE(h.RunUntil([&] { return Screen("PreloadErrorDialogue") != nullptr; }, 400, 0.05));
    EXPECT_EQ(Label("PreloadErrorDialogue", "Contents"), "~disconnected_lost_info");
    EXPECT_TRUE(LoginRequests().empty());
    EXPECT_FALSE(step->Complete);
    // The dialogue's only way on is a reload, which the hook records instead of carrying out.
    h.Tap(PathOf("PreloadErrorDialogue", "Button"));
    h.StepFrames(2);
    EXPECT_EQ(events, std::vector<std::string>{"reload"});
}

TEST_F(LoginStep, AFailedLoginShowsItsCodeAndTheConfirmButtonReopensThePopup) {
    // Replaces the normal answer before the connection is made, so the first login already fails.
    server.Reply("login", Json{{"status", 500}});
    ASSERT_TRUE(Connect());
    StoreId("1000042");
    StartStep();
    ASSERT_TRUE(Until([&] { return Screen("ConfirmDialogT2") != nullptr; }));
    // Put together from the loaded text, which ends in a space, the stored id, and the status on a
    // line of its own.
    EXPECT_EQ(Label("ConfirmDialogT2", "Contents"), "Login failed for 1000042\nError Code:500");
    // The buttons are the other way round from the ban dialogue: here support is Button0, and
    // Button1 confirms.
    EXPECT_EQ(Label("ConfirmDialogT2", "Button0/Label"), "Support");
    EXPECT_EQ(Label("ConfirmDialogT2", "Button1/Label"), "OK");
    EXPECT_FALSE(step->Complete);
    h.Tap(PathOf("ConfirmDialogT2", "Button1"));
    // The pop-up returns although an id is stored. The start button would log in again with that
    // id; after a failure the player chooses anew.
    EXPECT_TRUE(Open(kPopup));
    EXPECT_TRUE(events.empty());
}

TEST_F(LoginStep, ALoginThatGivesUpWithoutAStatusShowsTheConnectionLostDialogue) {
    ASSERT_TRUE(Connect());
    // Short limits, so that the login manager gives up well within the ten seconds that Until
    // allows.
    login->LoginReplyTimeLimit = 1.0;
    login->MaxReconnectFailures = 1;
    // Covers the first login and the repeats after it, so that no late answer can complete the
    // step.
    for (int n = 1; n <= 3; ++n) server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, n, "login"));
    StoreId("1000042");
    StartStep();
    ASSERT_TRUE(Until([&] { return Screen("PreloadErrorDialogue") != nullptr; }));
    EXPECT_EQ(Label("PreloadErrorDialogue", "Title"), "Error");
    EXPECT_EQ(Label("PreloadErrorDialogue", "Contents"), "~disconnected_lost_info");
    EXPECT_EQ(Label("PreloadErrorDialogue", "Button/Label"), "~ui_retry");
    EXPECT_FALSE(step->Complete);
    h.Tap(PathOf("PreloadErrorDialogue", "Button"));
    h.StepFrames(2);
    EXPECT_EQ(events, std::vector<std::string>{"reload"});
}

TEST_F(LoginStep, AProviderSignInSignsOutFirstAndLogsInWithItsTokenWhichTheLogNeverShows) {
    struct Case {
        const char* what;
        const char* button;
        Json answer;
        const char* tokenMember;
        Json sentToken;
    };
    // The first row's token has to arrive in the member meant for its provider. The second gets no
    // token, and the member is then sent as a JSON null and not left out.
    for (const Case& c :
         {Case{"google with a token", "OsButton", Json{{"status", "0"}, {"token", "secret-gp"}},
               "gpgs_server_auth_code", "secret-gp"},
          Case{"facebook with no token", "FbButton", Json{{"status", "0"}}, "fb_access_token", nullptr}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        ASSERT_TRUE(Connect());
        StartStep();
        ASSERT_TRUE(Open(kPopup));
        // Starts before the tap, so it sees every line the sign-in writes.
        testsupport::LogCapture log;
        h.Tap(PathOf(kPopup, c.button));
        h.Step();
        EXPECT_TRUE(WaitPanelShown());
        const std::string provider = std::string(c.button) == "OsButton" ? "google" : "facebook";
        // Keeps only the helper's calls that start with "channel", each with its argument, as in
        // "channelLogin google". Other calls to the native side do not disturb the comparison.
        const auto channelCalls = [] {
            std::vector<std::string> calls;
            for (const auto& call : platform::AndroidHelper::Calls())
                if (call.method.starts_with("channel")) calls.push_back(call.method + " " + call.argument.value_or(""));
            return calls;
        };
        // Only the sign-out has been asked for so far. The sign-in must wait until the native side
        // reports that the sign-out is done, which the next line plays.
        EXPECT_EQ(channelCalls(), std::vector<std::string>{"channelLogout " + provider});
        platform::AndroidHelper::Send("channelLogoutDone", "");
        h.StepFrames(2);
        EXPECT_EQ(channelCalls(), (std::vector<std::string>{"channelLogout " + provider, "channelLogin " + provider}));

        platform::AndroidHelper::Send("channelLoginDone", c.answer.dump());
        ASSERT_TRUE(Until([&] { return step->Complete; }));
        // No id is stored, so the provider's player is registered.
        ASSERT_EQ(LoginRequests(), std::vector<std::string>{"register"});
        const GameServer::Request registration = Named("register");
        // Checked before the read below, because operator[] on a constant JSON object requires the
        // key to exist.
        ASSERT_TRUE(registration.parameters.contains(c.tokenMember)) << registration.parameters.dump();
        EXPECT_EQ(registration.parameters[c.tokenMember], c.sentToken) << registration.parameters.dump();
        bool logged = false;
        for (const auto& line : log.Entries()) {
            // The line about the answer must be there; if nothing had been logged, the absence of
            // the token would prove nothing.
            if (line.text.find("ChannelLoginDone Back:") != std::string::npos) logged = true;
            EXPECT_EQ(line.text.find("secret-gp"), std::string::npos) << line.text;
        }
        EXPECT_TRUE(logged);
    }
}

TEST_F(LoginStep, AFailedProviderSignInRecordsItsCodeAndLeavesThePopupUsable) {
    struct Case {
        const char* what;
        bool startupSlot;
        std::string record;
    };
    // In both rows the login manager's hook is set. The first row fills the start-up slot as well
    // and expects a single record, so the slot takes the place of the hook and does not add to it.
    for (const Case& c :
         {Case{"the start-up slot", true, R"(third_login Response 3 {"type":"Facebook","message":"cancelled"})"},
          Case{"the login manager's hook by default", false, "third_login 1 3"}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        std::vector<std::string> codes;
        // Emptied for each row, as Fresh does not touch the start-up hooks.
        StartupHooks::DataLogUtilityClientErrorCodeLog = nullptr;
        if (c.startupSlot)
            StartupHooks::DataLogUtilityClientErrorCodeLog = [&](const std::string& name, const std::string& kind,
                                                                 const std::string& code, const std::string& message) {
                codes.push_back(name + " " + kind + " " + code + " " + message);
            };
        LoginManager::Hooks::ClientErrorCodeLog = [&](const std::string& name, AbstractCommand::CommandExecuteEnum kind,
                                                      const std::string& code) {
            codes.push_back(name + " " + std::to_string(static_cast<int32_t>(kind)) + " " + code);
        };
        ASSERT_TRUE(Connect());
        StartStep();
        ASSERT_TRUE(Open(kPopup));
        h.Tap(PathOf(kPopup, "FbButton"));
        h.Step();
        platform::AndroidHelper::Send("channelLogoutDone", "");
        h.StepFrames(2);
        // Any status here other than "0" stands for a sign-in that failed; the tests for success
        // send "0".
        platform::AndroidHelper::Send("channelLoginDone", Json{{"status", "3"}, {"errorMsg", "cancelled"}}.dump());
        h.StepFrames(3);
        // The hook refers to codes, which lives only as long as this row.
        LoginManager::Hooks::ClientErrorCodeLog = nullptr;
        EXPECT_EQ(codes, std::vector<std::string>{c.record});
        ASSERT_NE(Screen(kPopup), nullptr);
        // With the wait panel gone the buttons can be used again, so the player can try another
        // way in.
        EXPECT_FALSE(WaitPanelShown());
        EXPECT_TRUE(LoginRequests().empty());
        EXPECT_FALSE(step->Complete);
        // The next row opens it anew.
        Screen(kPopup)->GetComponent<AccountLoginPopupIntView>()->CloseMethod();
        h.StepFrames(2);
    }
}

// During a switch with the account check on, a provider sign-in normally logs in with the stored
// id. If the stored account is already bound to that provider, it registers instead. The third row
// shows that a binding to the other provider does not count.
TEST_F(LoginStep, AProviderSignInDuringASwitchRegistersOnlyWhenTheStoredAccountIsBoundToThatProvider) {
    struct Case {
        const char* what;
        const char* button;
        std::optional<AccountData> stored;
        const char* request;
    };
    // Both accounts carry the id that StoreId writes; they differ only in the member that marks
    // the binding, GEmail for google and FbId for facebook.
    AccountData google("1000042");
    google.GEmail = "player@example.test";
    AccountData facebook("1000042");
    facebook.FbId = "fb-7";
    for (const Case& c : {Case{"no stored account", "OsButton", std::nullopt, "login"},
                          Case{"bound to google", "OsButton", google, "register"},
                          Case{"bound to facebook only", "OsButton", facebook, "login"},
                          Case{"bound to facebook", "FbButton", facebook, "register"}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        ASSERT_TRUE(Connect());
        StoreId("1000042");
        // Saved after Fresh, so the row starts with this account or with none.
        if (c.stored) AccountData::SaveAccount(*c.stored);
        LoginManager::IsSwitchAccount = true;
        LoginManager::CheckAccountHave = true;
        StartStep();
        ASSERT_TRUE(Open(kPopup));
        h.Tap(PathOf(kPopup, c.button));
        h.Step();
        platform::AndroidHelper::Send("channelLogoutDone", "");
        h.StepFrames(2);
        platform::AndroidHelper::Send("channelLoginDone", Json{{"status", "0"}, {"token", "tok"}}.dump());
        ASSERT_TRUE(Until([&] { return step->Complete; }));
        // The check applies to one sign-in and is switched off by it.
        EXPECT_FALSE(LoginManager::CheckAccountHave);
        EXPECT_EQ(LoginRequests(), std::vector<std::string>{c.request});
        const Json sent = Named(c.request).parameters;
        // A login names the player it is for; a registration carries no player_id, since the
        // account is still to be found or made.
        EXPECT_EQ(sent.contains("player_id"), std::string(c.request) == "login") << sent.dump();
    }
}

}  // namespace
