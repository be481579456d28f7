// The login over a real socket to the loopback game server, on the engine harness: the request cases, the
// token in the credential store, the result codes, the ban check, the ordered login steps, the stash replay
// and the start of the session.

#include "net/LoginManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "features/heroes/HeroCommands.h"
#include "features/mail/MailCommands.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Utility.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractUserCommand.h"
#include "net/ChangeSettingCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/NetCommands.h"
#include "net/NetworkManager.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataLoadingHooks.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Files.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/native/AndroidHelper.h"
#include "platform/native/CredentialStore.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "player/UserDataLoading.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoginAnswers.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/Mails.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StartupAnswers.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using testsupport::GameServer;
using Fault = GameServer::Fault;
using FaultKind = GameServer::FaultKind;
using Kind = AbstractCommand::CommandExecuteEnum;

// The JSON type is an ordered one, so the names come back in the order in which the object was
// filled. Comparing this vector with an expected list therefore checks the order of a request's
// keys as well as their presence.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

class LoginTest : public ::testing::Test {
protected:
    // The server takes the harness by reference in the initialiser list, so it relies on `h` being
    // built first. That order comes from the member declarations below, not from this line.
    LoginTest() : server(GameServer::WakingHarness(h)) {}

    void SetUp() override {
        // Resetting has to come first: it clears static events and hooks, so anything registered
        // before it would be lost. It also keeps a login flag or player left by an earlier test
        // out of this one.
        ResetStatics();
        ConnectionSettings::Set({GameServer::TestKey});
        RegisterNetCommands();
        RegisterHeroCommands();
        RegisterMailCommands();
        InstallUserDataLoadingHooks();
        testsupport::AddLoginDesignData(data);
        data.Load();
        // Traffic is logged, so a test can hear that the token never is.
        ConnectWebSocket::PerformanceModeHook = [] { return false; };
        // The hook reads the fixture's `entered` at each call. A test can therefore log in with
        // the game not yet entered and flip the flag later, which is how the end-to-end test holds
        // back the heartbeat.
        NetworkManager::Hooks::GameEntered = [this] { return entered; };
        NetworkConnectWebSocketSingleton::PersistentPath = h.DataFolder().string();
        // The reconnection path reads its target from these two statics, while ConnectAndOpen asks
        // the server for its port directly. A test can thus keep an open connection and still make
        // every later reconnection fail by changing LOGIN_PORT alone.
        GameConfig::LOGIN_IP = "127.0.0.1";
        GameConfig::LOGIN_PORT = server.Port();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // The lambda holds the fixture, not the manager, so it may be installed here although
        // `manager` is only created further down. No command may be executed before that point,
        // because the pointer is still null.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback callback) {
            manager->Request(command, std::move(callback));
        };
        LoginManager::LoginAccountErrorEvent.Add(
            [this](const std::string& status, int64_t seconds) { errors.emplace_back(status, seconds); });
        // The player is captured at the moment the event is raised, not when a test looks at it.
        // Comparing it later with the current instance shows that the login had put the new player
        // in place before it announced success.
        LoginManager::LoginSuccessEvent.Add([this] {
            ++successes;
            successPlayer = UserDataUpdateManager::UserDataInstance;
        });
        // The downcast relies on the Login trigger being posted with a LoginTriggerEventItem. Its
        // Register flag is kept per login, so `broadcasts` reads as a history: true for a
        // registration, false for a login with an existing player.
        NewMessenger::AddListener(std::string(TriggerEventType::Login), [this](const BaseTriggerEventItem& item) {
            broadcasts.push_back(static_cast<const LoginTriggerEventItem&>(item).Register);
        });
        server.Reply("get_config", Json{{"maintenance_start_time", 0}, {"maintenance_end_time", 0}});
        server.Reply("register", [this](const GameServer::Request&) { return Answer("p1"); });
        // The reply names the player that the request asked for, so a test chooses the player
        // through the stored user id. A switch to a known account sends only the provider's token
        // and no player_id; that request is answered with "p1".
        server.Reply("login", [this](const GameServer::Request& r) {
            return Answer(r.parameters.value("player_id", std::string("p1")));
        });

        // The node and its components belong to the scene. The fixture keeps plain pointers to
        // them and never deletes them, so they are valid only as long as the harness's engine is.
        root = h.Engine().CreateScene("Main")->CreateRoot("Network");
        root->AddComponent<MainThreadDelegateAction>();
        connection = root->AddComponent<ConnectWebSocket>();
        // Frames move the harness's clock faster than real time, while the connection is made over
        // a real socket. The large limit keeps a slow socket from being counted as a failed
        // connection after a few frames.
        connection->ConnectTimeLimit = 3600;
        manager = root->AddComponent<NetworkManager>();
        // The player is looked up on each call because a login replaces the instance. A pointer
        // stored here would still be the empty one from before the login.
        manager->GetUserDataFunc = [] { return UserDataUpdateManager::UserDataInstance; };
        manager->SetConnectWebSocket(connection);
        login = root->AddComponent<LoginManager>();
        login->ConnectWebSocketField = connection;
    }

    // The hooks are static and outlive the test, but their lambdas capture the fixture or locals
    // of the test body. They are cleared here so that nothing can call into a destroyed object
    // once the next test starts.
    void TearDown() override {
        ResetStatics();
        ConnectWebSocket::PerformanceModeHook = nullptr;
        NetworkManager::Hooks::GameEntered = nullptr;
        NetworkManager::Hooks::LoginToken = nullptr;
        LoginManager::Hooks::LoginStarting = nullptr;
        LoginManager::Hooks::LoginFinished = nullptr;
        GameConfig::LOGIN_IP.clear();
        GameConfig::LOGIN_PORT = 0;
        ConnectionSettings::ResetStaticFields();
        UserDataLoading::Hooks::Clear();
    }

    // Runs both before and after each test. The four account-switch inputs are cleared one by one
    // because LoginManager::ResetStaticFields deliberately leaves them alone: a switch sets them,
    // reloads the game and then logs in with them.
    static void ResetStatics() {
        testsupport::LoopbackNetwork::ResetStatics();
        LoginManager::ResetStaticFields();
        LoginManager::IsSwitchAccount = false;
        LoginManager::AccountToken.reset();
        LoginManager::CheckAccountHave = false;
        LoginManager::CreateNewAccount = false;
        NewMessenger::ResetStaticFields();
        CommonData::ResetStaticFields();
        AccountData::IsLoginSuccess = false;
        platform::AndroidHelper::Reset();
        GdsManager::IdPopupMail.clear();
    }

    // The reply members of a successful login of the player, with the scripted overrides.
    Json Answer(const std::string& playerId) {
        // The fixture's fields are read when the request arrives, so a test can change the token,
        // the time or the extras between two logins without installing a new reply. Extras replace
        // a member of the same name or add a new one. `replyExtra` is merged last, so a "player"
        // entry in it would replace the whole player object, `playerExtra` included.
        Json player = testsupport::LoginPlayerJson(playerId, serverTime);
        for (const auto& [key, value] : playerExtra.items()) player[key] = value;
        Json members = testsupport::LoginReplyMembers(player, serverTime, replyToken);
        for (const auto& [key, value] : replyExtra.items()) members[key] = value;
        return members;
    }

    // Gives false when the predicate has not held within ten seconds, so callers have to assert
    // the result. Without the assertion a test would go on with a login that has not happened.
    bool Until(const std::function<bool()>& predicate) { return h.RunUntilExternal(predicate, 10s); }

    // Opens the socket only, without the configuration step that NetworkConnect and a reconnection
    // go through. No "get_config" reaches the server from here, so a test can count those requests
    // to learn how many reconnections succeeded.
    void ConnectAndOpen() {
        bool opened = false;
        connection->Connect("127.0.0.1", server.Port(), [&] { opened = true; });
        ASSERT_TRUE(Until([&] { return opened; }));
    }

    // Starts a normal login over the open connection and runs until it has succeeded or failed.
    void RunLogin(LoginManager::LoginType type = LoginManager::LoginType::Normal) {
        // Both counts are taken before the login starts, so the results of earlier logins in the
        // same test cannot end the wait. A login that ends without any result would run into the
        // time limit, which is why the give-up tests call StartLogin themselves.
        const int before = successes;
        const size_t errorsBefore = errors.size();
        login->StartLogin(type, [this] { ++finished; });
        ASSERT_TRUE(Until([&] { return successes > before || errors.size() > errorsBefore; }));
    }

    engine::Settings& Settings() { return h.Engine().GetSettings(); }
    platform::CredentialStore Credentials() const { return platform::CredentialStore(h.DataFolder()); }
    std::filesystem::path StashPath() const { return h.DataFolder() / "StashCommand.txt"; }

    std::vector<GameServer::Request> RequestsNamed(const std::string& name) const {
        std::vector<GameServer::Request> named;
        for (const auto& r : server.Requests())
            if (r.name == name) named.push_back(r);
        return named;
    }

    // Members are built in the order of their declaration and destroyed in reverse. The harness
    // must stay ahead of the server, which is constructed from it and has to be gone before it.
    testsupport::EngineHarness h;
    GameServer server;
    testsupport::PlayerDesignData data;
    engine::Node* root = nullptr;
    ConnectWebSocket* connection = nullptr;
    NetworkManager* manager = nullptr;
    LoginManager* login = nullptr;
    bool entered = false;
    // The server's clock runs 100 seconds behind the device's, so a successful login must produce
    // a visible clock offset. With equal clocks a login that never set the offset would look the
    // same as one that did.
    int64_t serverTime = Foundation::Utility::GetTimeStamp() - 100;
    std::string replyToken = "tok-1";
    Json playerExtra = Json::object();
    Json replyExtra = Json::object();
    std::vector<std::pair<std::string, int64_t>> errors;
    std::vector<bool> broadcasts;
    int successes = 0;
    int finished = 0;
    std::shared_ptr<UserData> successPlayer;
};

TEST_F(LoginTest, TheFirstStartRegistersAndALaterOneLogsInWithTheStoredIdAndToken) {
    testsupport::LogCapture log;
    ConnectAndOpen();
    // With an empty token in the reply, the check below can tell "stored as an empty string" from
    // "not stored at all": the store gives an optional, and only the first case holds a value. A
    // registration stores its token unconditionally, unlike a login.
    replyToken = "";
    RunLogin();
    ASSERT_TRUE(errors.empty());
    auto registers = RequestsNamed("register");
    ASSERT_EQ(registers.size(), 1u);
    EXPECT_EQ(Keys(registers[0].parameters),
              (std::vector<std::string>{"kingdom_id", "language", "install_conversion_data", "loading_id",
                                        "client_version", "notification_setting"}));
    EXPECT_EQ(registers[0].parameters["kingdom_id"], "1");
    EXPECT_EQ(Credentials().Get(LoginManager::LoginToken), std::optional<std::string>("")) << "stored even empty";
    EXPECT_EQ(Settings().GetString(LoginManager::UserIdKey), "p1");
    EXPECT_EQ(broadcasts, std::vector<bool>{true});

    // The token of a login replaces the stored one only when it is not empty.
    struct Case {
        std::string stored, replied, kept;
    };
    // In the first case the store holds A and the reply brings an empty token, so A stays. In the
    // second the reply brings B, which replaces A. Both requests must carry A, because the token
    // sent is the one stored before the login and not the one it will receive.
    for (const Case& c :
         {Case{"tok-secret-A", "", "tok-secret-A"}, Case{"tok-secret-A", "tok-secret-B", "tok-secret-B"}}) {
        Credentials().Set(LoginManager::LoginToken, c.stored);
        replyToken = c.replied;
        RunLogin();
        const auto logins = RequestsNamed("login");
        ASSERT_FALSE(logins.empty());
        EXPECT_EQ(Keys(logins.back().parameters), (std::vector<std::string>{"player_id", "loading_id", "login_token",
                                                                            "client_version", "notification_setting"}));
        EXPECT_EQ(logins.back().parameters["player_id"], "p1");
        EXPECT_EQ(logins.back().parameters["login_token"], c.stored);
        EXPECT_EQ(Credentials().Get(LoginManager::LoginToken), std::optional<std::string>(c.kept)) << c.replied;
    }
    EXPECT_EQ(broadcasts, (std::vector<bool>{true, false, false}));

    // An empty stored id names nobody: the device registers again.
    Settings().SetString(LoginManager::UserIdKey, "");
    RunLogin();
    EXPECT_EQ(RequestsNamed("register").size(), 2u);
    EXPECT_EQ(RequestsNamed("login").size(), 2u);
    EXPECT_EQ(Settings().GetString(LoginManager::UserIdKey), "p1");
    // The registration and the later login are separate calls of StartLogin, yet they carry the
    // same loading_id. The id belongs to the run of the program and must not be made anew for each
    // login.
    EXPECT_EQ(RequestsNamed("register")[0].parameters["loading_id"], RequestsNamed("login")[0].parameters["loading_id"])
        << "one run id";

    // The settings are written out first, so that the search reads what really lands on the
    // device. The token may be in the credential store only: neither the settings file nor any log
    // entry may contain it.
    Settings().Save();
    const std::string settingsFile = engine::Files::ReadAllText(Settings().FilePath()).value_or("");
    for (const std::string secret : {"tok-secret-A", "tok-secret-B"}) {
        EXPECT_EQ(settingsFile.find(secret), std::string::npos);
        for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
    }
    // Keeps the search above from passing for the wrong reason. If the traffic were not logged at
    // all, no entry could contain a token and the masking would go untested.
    EXPECT_TRUE(log.Contains("WebSocketSend")) << "the traffic was logged, masked";
    // The mask keeps the nine permission bits for owner, group and others. The file must have
    // exactly mode 0600: a single read bit for the group would already fail the comparison.
    EXPECT_EQ(std::filesystem::status(Credentials().FilePath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The trigger-event bus's listeners: the tracking ones are in place before the login's own item is posted,
// the package and achievement ones are set up on the loaded player state before success is announced.
TEST_F(LoginTest, TheBusListenersAreSetUpAsTheLoginStartsAndOnceItHasFinished) {
    // All four sources write into one vector, so the comparison at the end checks their order
    // relative to each other and that each ran exactly once. Separate counters would not show the
    // order.
    std::vector<std::string> trace;
    // The number of requests is recorded along with the call. It must equal the count taken just
    // before the login, which proves that the hook runs before the login's request goes out.
    LoginManager::Hooks::LoginStarting = [&] {
        trace.push_back("starting, requests " + std::to_string(server.Requests().size()));
    };
    LoginManager::Hooks::LoginFinished = [&] {
        trace.push_back(std::string("finished, player ") +
                        (UserDataUpdateManager::UserDataInstance ? "loaded" : "none"));
    };
    NewMessenger::AddListener(std::string(TriggerEventType::Login),
                              [&](const BaseTriggerEventItem&) { trace.push_back("posted"); });
    LoginManager::LoginSuccessEvent.Add([&] { trace.push_back("success"); });
    ConnectAndOpen();
    const size_t before = server.Requests().size();
    RunLogin();
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(trace, (std::vector<std::string>{"starting, requests " + std::to_string(before), "posted",
                                               "finished, player loaded", "success"}));
}

TEST_F(LoginTest, TheRequestCasesOfTheAccountSwitchKeepTheirKeyOrder) {
    struct Case {
        const char* label;
        LoginManager::LoginType type;
        // `storedId` decides whether the device already knows a player, here "p9". The other three
        // are the static switch inputs. Together they pick the command and the keys; the login
        // type only picks the name of the token key.
        bool storedId, switching, have, create;
        std::string name;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> tail = {"client_version", "notification_setting"};
    auto with = [&](std::vector<std::string> keys) {
        keys.insert(keys.end(), tail.begin(), tail.end());
        return keys;
    };
    using T = LoginManager::LoginType;
    // The order differs between cases that hold the same keys: a new device sends loading_id
    // before install_conversion_data, a switch to a new account sends it after. Binding sends the
    // stored player_id beside the token, while a switch to a known account leaves it out even
    // though "p9" is stored.
    for (const Case& c : {
             Case{"new device, Facebook", T::Facebook, false, false, false, false, "register",
                  with({"fb_access_token", "loading_id", "install_conversion_data"})},
             Case{"switch to a known account", T::Google, true, true, true, false, "login",
                  with({"gpgs_server_auth_code", "loading_id"})},

             Case{"switch, new account", T::Facebook, true, true, false, true, "register",
                  with({"fb_access_token", "install_conversion_data", "loading_id"})},
             Case{"switch, bind the stored player", T::Facebook, true, true, false, false, "login",
                  with({"fb_access_token", "player_id", "loading_id"})},
         }) {
        if (c.storedId)
            Settings().SetString(LoginManager::UserIdKey, "p9");
        else
            Settings().DeleteKey(LoginManager::UserIdKey);
        LoginManager::IsSwitchAccount = c.switching;
        LoginManager::CheckAccountHave = c.have;
        LoginManager::CreateNewAccount = c.create;
        LoginManager::AccountToken = "acct";
        // StartLogin reads the inputs; the request is built without a connection.
        login->StartLogin(c.type, nullptr);
        const Json request = login->CreateLoginRequest();
        // A request is an array of two elements, the command name and the object of its
        // parameters. The stash file stores its commands in the same form.
        EXPECT_EQ(request[0], c.name) << c.label;
        EXPECT_EQ(Keys(request[1]), c.keys) << c.label;
    }

    // The Google token keys carry the device's check flag, and every request the invitation it came from.
    platform::AndroidHelper::SetAnswer("getCheckFlag", "flag-1");
    platform::AndroidHelper::SetAnswer("getLinkData", "INV7");
    Settings().DeleteKey(LoginManager::UserIdKey);
    LoginManager::IsSwitchAccount = false;
    login->StartLogin(T::Google, nullptr);
    const Json google = login->CreateLoginRequest();
    // The inviter_code comes after the two keys that close the other requests, so it is appended
    // once the request is otherwise complete. The check_flag stands directly behind the token and
    // the run id.
    EXPECT_EQ(Keys(google[1]),
              (std::vector<std::string>{"gpgs_server_auth_code", "loading_id", "check_flag", "install_conversion_data",
                                        "client_version", "notification_setting", "inviter_code"}));
    EXPECT_EQ(google[1]["check_flag"], "flag-1");
    EXPECT_EQ(google[1]["inviter_code"], "INV7");
    platform::AndroidHelper::Reset();

    LoginManager::IsSwitchAccount = true;
    LoginManager::CheckAccountHave = true;
    login->StartLogin(LoginManager::LoginType::AppleId, nullptr);
    // A type without token keys must throw while the request is being built. Nothing is sent in
    // that case, so a new login type needs its keys added before a switch can use it.
    EXPECT_THROW(login->CreateLoginRequest(), ArgumentOutOfRangeException) << "no token keys for that type";
}

TEST_F(LoginTest, AnAccountSwitchLogsInWithItsTokenAndClearsItsInputs) {
    ConnectAndOpen();
    Settings().SetString(LoginManager::UserIdKey, "p1");
    LoginManager::IsSwitchAccount = true;
    LoginManager::CheckAccountHave = true;
    LoginManager::AccountToken = "provider-token";
    // The soft reload keeps the inputs: the switch reloads the game and then logs in with them.
    LoginManager::ResetStaticFields();
    // The reset above has dropped the fixture's own success handler. Without a new one `successes`
    // would stay at zero and RunLogin would wait until its time limit. The final count of one also
    // shows that the old handler is gone.
    LoginManager::LoginSuccessEvent.Add([this] { ++successes; });
    EXPECT_TRUE(LoginManager::IsSwitchAccount);
    EXPECT_EQ(LoginManager::AccountToken, "provider-token");

    RunLogin(LoginManager::LoginType::Google);
    const auto logins = RequestsNamed("login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].parameters["gpgs_server_auth_code"], "provider-token");
    EXPECT_EQ(successes, 1);
    // A successful login uses up the switch inputs. If they stayed set, the next ordinary login
    // would again be built as a switch, with a provider token that has already been used.
    EXPECT_FALSE(LoginManager::IsSwitchAccount);
    EXPECT_FALSE(LoginManager::CheckAccountHave);
    EXPECT_FALSE(LoginManager::AccountToken.has_value());
}

// The lucky table outlives the soft reload: it stays with its player's next login, and another player's login
// (an account or server switch in one process) starts it empty instead of showing the first player's bags.
TEST_F(LoginTest, TheLuckyBagsStayWithTheirPlayersLoginAndGoWithAnotherPlayers) {
    // The table is static and survives CommonData::ResetStaticFields, which is the very behaviour
    // under test. The fixture's reset therefore cannot clean up after this test, and the earlier
    // pointer is put back at the end.
    const auto saved = CommonData::LuckyDataDicUserData;
    CommonData::LuckyDataDicUserData = std::make_shared<LuckyDataDicUserData>();
    ConnectAndOpen();
    Settings().SetString(LoginManager::UserIdKey, "p1");
    RunLogin();
    struct Case {
        std::string player;
        bool bagKept;
    };
    // Each row is compared with the player of the login before it. The opening login was p1, so p1
    // keeps the bag; p2 follows p1 and starts empty; p1 then follows p2 and starts empty too. The
    // last row shows that only the previous player counts, not every player seen in the process.
    const Case cases[] = {{"p1", true}, {"p2", false}, {"p1", false}};
    for (const Case& c : cases) {
        CommonData::LuckyDataDicUserData->LuckyDataDic.insert_or_assign("b1", std::make_shared<LuckyData>());
        CommonData::ResetStaticFields();
        Settings().SetString(LoginManager::UserIdKey, c.player);
        RunLogin();
        ASSERT_TRUE(errors.empty()) << c.player;
        ASSERT_EQ(UserDataUpdateManager::UserDataInstance->Id, c.player);
        EXPECT_EQ(CommonData::LuckyDataDicUserData->LuckyDataDic.contains("b1"), c.bagKept) << c.player;
    }
    CommonData::LuckyDataDicUserData = saved;
}

TEST_F(LoginTest, ResultCodesAndBans) {
    ConnectAndOpen();
    // "10300" is answered once more; a second one fails like any other status.
    int retryAnswers = 1;
    server.Reply("register", [&](const GameServer::Request&) {
        if (retryAnswers-- > 0) return Json{{"status", "10300"}};
        return Answer("p1");
    });
    RunLogin();
    EXPECT_EQ(RequestsNamed("register").size(), 2u) << "exactly one resend";
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(successes, 1);

    struct Case {
        const char* label;
        // A row sets one of two things. A status makes the whole reply an error; a null status
        // gives a normal reply whose player carries the bans. In the bans the key is the kind of
        // ban and the value its end on the server's clock, with 0 for no end.
        Json replyStatus;
        Json bans;
        std::vector<std::pair<std::string, int64_t>> raised;
    };
    // The seconds raised with "40004" are the end of the ban less the server's time: serverTime +
    // 60 gives 60. An end equal to the server's time leaves nothing, so the login goes through.
    // Status codes may come as text or number and are raised as text; one that does not read as a
    // number becomes "-1".
    for (const Case& c : {
             Case{"twice 10300", "10300", nullptr, {{"10300", 0}}},
             Case{"other status", "30001", nullptr, {{"30001", 0}}},
             Case{"a numeric status", 30001, nullptr, {{"30001", 0}}},
             Case{"a status that is no number", "busy", nullptr, {{"-1", 0}}},
             Case{"ban without end", nullptr, Json{{"1", 0}}, {{"40003", 0}}},
             Case{"ban with time left", nullptr, Json{{"1", serverTime + 60}}, {{"40004", 60}}},
             Case{"ban as a JSON text", nullptr, Json(Json{{"1", serverTime + 5}}.dump()), {{"40004", 5}}},
             Case{"expired ban", nullptr, Json{{"1", serverTime}}, {}},
             Case{"a chat ban only", nullptr, Json{{"3", 0}}, {}},
         }) {
        errors.clear();
        const int before = successes;
        // The player of the last successful login is remembered, because a refused login must
        // leave exactly that object in place. Comparing the pointers also catches a new object
        // with the same contents.
        const std::shared_ptr<UserData> previous = UserDataUpdateManager::UserDataInstance;
        server.Reply("login", [&](const GameServer::Request& r) {
            if (!c.replyStatus.is_null()) return Json{{"status", c.replyStatus}};
            playerExtra = Json{{"player_ban_type", c.bans}};
            return Answer(r.parameters.value("player_id", ""));
        });
        RunLogin();
        EXPECT_EQ(errors, c.raised) << c.label;
        if (c.raised.empty()) {
            EXPECT_EQ(successes, before + 1) << c.label;
        } else {
            EXPECT_EQ(successes, before) << c.label;
            EXPECT_EQ(UserDataUpdateManager::UserDataInstance, previous) << c.label << ": nothing applied";
        }
        // The extras are read by every later answer, so a ban left here would leak into the next
        // row. The rows with an error status never overwrite it themselves.
        playerExtra = Json::object();
    }

    // A banned player's reply without its server time cannot be applied: that, not the ban, is reported.
    errors.clear();
    server.Reply("login", [&](const GameServer::Request& r) {
        playerExtra = Json{{"player_ban_type", Json{{"1", serverTime + 60}}}};
        Json members = Answer(r.parameters.value("player_id", ""));
        // The ban would raise "40004" with 60 seconds, but the time left is measured against the
        // server's time in the same reply. With that member gone the reply counts as unreadable,
        // and "-1" is raised instead.
        members.erase("server_time");
        return members;
    });
    RunLogin();
    EXPECT_EQ(errors, (std::vector<std::pair<std::string, int64_t>>{{"-1", 0}}));
    playerExtra = Json::object();
}

TEST_F(LoginTest, ASuccessReplyWithoutTheMembersItNeedsAppliesNothing) {
    ConnectAndOpen();
    for (const char* missing : {"player", "server_time", "push_setting"}) {
        errors.clear();
        server.Reply("register", [&](const GameServer::Request&) {
            Json members = Answer("p1");
            members.erase(missing);
            return members;
        });
        RunLogin();
        EXPECT_EQ(errors, (std::vector<std::pair<std::string, int64_t>>{{"-1", 0}})) << missing;
        EXPECT_EQ(UserDataUpdateManager::UserDataInstance, nullptr) << missing;
        // No round stores a user id, so the next one registers again and gets the reply installed
        // for "register". If a failed login did store the id, the following round would send
        // "login" and miss that reply.
        EXPECT_FALSE(Settings().HasKey(LoginManager::UserIdKey)) << missing;
    }
    errors.clear();
    playerExtra = Json{{"level", "not a number"}};
    server.Reply("register", [&](const GameServer::Request&) { return Answer("p1"); });
    RunLogin();
    EXPECT_EQ(errors, (std::vector<std::pair<std::string, int64_t>>{{"-1", 0}})) << "a player that does not read";
    EXPECT_EQ(UserDataUpdateManager::UserDataInstance, nullptr);

    // A member that fails after the push settings, the account and the holder's lists were read leaves all of
    // them as they were, on the device too.
    errors.clear();
    playerExtra = Json::object();
    // The test keeps its own pointer to compare identities afterwards. A login that replaced the
    // settings with an equal object would be caught, and so would one that reset them to null.
    const auto pushSetting = std::make_shared<PushSetting>();
    CommonData::PushSetting = pushSetting;
    UserDataUpdateManager::ScreenWithoutBroadcast = {"CityView"};
    replyExtra = Json{{"account", Json{{"id", "a1"}, {"players", {{"p1", 1}}}}},
                      {"function_screen", Json::array({"BattleView"})},
                      {"season_function_setting", "{broken"}};
    RunLogin();
    EXPECT_EQ(errors, (std::vector<std::pair<std::string, int64_t>>{{"-1", 0}}));
    EXPECT_EQ(UserDataUpdateManager::UserDataInstance, nullptr);
    EXPECT_EQ(CommonData::PushSetting, pushSetting);
    EXPECT_EQ(UserDataUpdateManager::ScreenWithoutBroadcast, std::vector<std::string>{"CityView"});
    EXPECT_EQ(UserDataUpdateManager::AccountDataInstance, nullptr);
    EXPECT_FALSE(Settings().HasKey(AccountData::AccountKey)) << "the account is stored only once everything read";

    // The same reply without the broken member now succeeds. This proves that the failure before
    // came from that member alone, and that the account and the screen list were readable and had
    // only been held back.
    replyExtra.erase("season_function_setting");
    RunLogin();
    ASSERT_NE(UserDataUpdateManager::AccountDataInstance, nullptr);
    EXPECT_EQ(UserDataUpdateManager::AccountDataInstance->Id, "a1");
    ASSERT_NE(AccountData::GetAccount(), nullptr) << "stored on the device";
    EXPECT_EQ(AccountData::GetAccount()->Players.at("p1"), 1);
    EXPECT_EQ(UserDataUpdateManager::ScreenWithoutBroadcast, std::vector<std::string>{"BattleView"});
}

// A player state that cannot be read whole never enters the game: an initialisation step that fails fails the
// login and applies nothing; an equipment piece or troop of unknown design is left out and every later step runs.
TEST_F(LoginTest, AStateThatDoesNotInitialiseFailsTheLoginAndAnUnknownPieceIsLeftOut) {
    data.AddHeroBasics();
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("h5", 5, "1"));
    data.AddEquipmentBasics();
    data.Add("Equipment", testsupport::PlayerDesignData::EquipmentRow("w5", 1, 1));
    // A trial-of-legends quest set whose earlier province the tables lack.
    data.Add("QuestSets", testsupport::QuestSetRow("tol", 0, 0, {"p_missing", "p2"}, 1));
    data.Add("Province", testsupport::ProvinceRow("p2", {}, 10));
    data.Load();
    ConnectAndOpen();
    // The offset is recorded before the failing login. The server's time lies 100 seconds behind
    // the device's, so a login that set the clock before failing, and did not put it back, would
    // show here.
    const int32_t delta = Foundation::Utility::LocalServerDeltaTime();

    testsupport::LogCapture log;
    // The set lists "p_missing" and "p2" and the player stands at index 1. Initialising it
    // therefore has to look up the province at index 0, which no table row provides, and that step
    // fails.
    playerExtra = Json{{"quest_sets", {{"tol", {{"id", "tol"}, {"province_index", 1}}}}}};
    RunLogin();
    EXPECT_EQ(errors, (std::vector<std::pair<std::string, int64_t>>{{"-1", 0}})) << "the client's -1 path";
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(UserDataUpdateManager::UserDataInstance, nullptr) << "nothing applied";
    EXPECT_TRUE(broadcasts.empty()) << "nothing announced";
    EXPECT_FALSE(Credentials().Get(std::string(LoginManager::LoginToken))) << "no token stored";
    EXPECT_FALSE(Settings().HasKey(LoginManager::UserIdKey));
    EXPECT_EQ(Foundation::Utility::LocalServerDeltaTime(), delta) << "the clock as it was";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"InitQuestSetData\"")) << "which step";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "p_missing")) << "and which record";

    errors.clear();
    playerExtra = Json{{"heroes", {{"h1", {{"id", "h1"}, {"base_id", "h5"}, {"ascension_level", 1}, {"level", 1}}}}},
                       {"equipments",
                        {{"e1", {{"id", "e1"}, {"base_id", "w5"}, {"level", 2}, {"hero_id", "h1"}}},
                         {"e2", {{"id", "e2"}, {"base_id", "w_unknown"}, {"hero_id", "h1"}}}}}};
    RunLogin();
    // The lambda runs only when the assertion fails. It then prints the error lines of the log,
    // which name the step and the record, as the "-1" result alone says nothing about the cause.
    ASSERT_EQ(errors, (std::vector<std::pair<std::string, int64_t>>{})) << [&] {
        std::string lines;
        for (const auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error) lines += entry.text + "\n";
        return lines;
    }();
    ASSERT_EQ(successes, 1);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    ASSERT_TRUE(user && user->Equipments);
    EXPECT_TRUE(user->Equipments->contains("e1"));
    EXPECT_FALSE(user->Equipments->contains("e2")) << "left out";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "w_unknown"));
    const HeroData* hero = user->GetHeroDataByGuid("h1");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->EquipAttackBonus, 20) << "the power counts the known piece at its level";
    EXPECT_EQ(user->GvgAttackTeamId, "1") << "the last step ran";
}

TEST_F(LoginTest, ASecondLoginEndsTheOneUnderWayAndItsReplyIsAppliedOnce) {
    ConnectAndOpen();
    // The two callbacks add different amounts, so the sum tells which of them ran: 1 for the first
    // only, 10 for the second only, 11 for both.
    login->StartLogin(LoginManager::LoginType::Normal, [this] { ++finished; });
    login->StartLogin(LoginManager::LoginType::Normal, [this] { finished += 10; });
    ASSERT_TRUE(Until([&] { return successes > 0 && RequestsNamed("register").size() == 2; }));
    // Both replies are in or on their way; the frames after them apply nothing more.
    ASSERT_FALSE(h.RunUntilExternal([&] { return successes > 1; }, 500ms));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(finished, 10) << "only the second login's finish runs";
}

// A "register" whose reply is lost goes out again on the next connection with the same run id and keys, so a
// server can tell the repeat; the tests' server does, and answers with the player it already made.
struct LostRegisterRow {
    const char* name;
    Fault fault;
    size_t copies;  // the "register" frames the server receives
};

// GoogleTest prints a parameter with this operator when a case fails. Without it the row would
// appear as a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const LostRegisterRow& row) { return out << row.name; }

class LostRegisterTest : public LoginTest, public ::testing::WithParamInterface<LostRegisterRow> {};

TEST_P(LostRegisterTest, TheRepeatCarriesTheSameRunIdAndKeysAndTheServerHoldsOnePlayer) {
    const LostRegisterRow& row = GetParam();
    // Replaces the fixture's fixed "register" answer with one that keeps count of the players it
    // makes. The count is what shows that a repeated request did not create a second player.
    const auto registrations = testsupport::StartupAnswers::Serve(server, serverTime);
    ConnectAndOpen();
    server.AddFault(row.fault);
    login->StartLogin(LoginManager::LoginType::Normal, nullptr);
    // The request must have reached the server before the clock is moved on. Otherwise the reply
    // limit could expire while the first frame is still on its way, and the fault would not hit
    // the request it is meant for.
    ASSERT_TRUE(Until([&] { return !RequestsNamed("register").empty(); }));
    if (row.copies > 1) {
        // No reply within the limit: the routine reconnects and sends the request again.
        h.StepSeconds(5.25, 0.25);
        login->LoginReplyTimeLimit = 60.0;  // the resent request's round trip, on frames faster than real time
    }
    ASSERT_TRUE(Until([&] { return successes == 1; }));
    login->LoginReplyTimeLimit = 5.0;

    const auto copies = RequestsNamed("register");
    ASSERT_EQ(copies.size(), row.copies);
    // An empty or absent run id would also be equal in both copies, so the comparison below would
    // pass without proving anything. The server could then not recognise the repeat.
    EXPECT_FALSE(copies.front().parameters.value("loading_id", "").empty());
    for (const auto& copy : copies) EXPECT_EQ(copy.parameters, copies.front().parameters) << "the same keys";
    if (row.copies > 1) {
        EXPECT_NE(copies.back().connection, copies.front().connection) << "sent again on the new connection";
    }
    EXPECT_EQ(registrations->Count(), 1u) << "one player on the server";
    const std::string first = std::to_string(testsupport::StartupAnswers::FirstPlayerId);
    ASSERT_NE(UserDataUpdateManager::UserDataInstance, nullptr);
    EXPECT_EQ(UserDataUpdateManager::UserDataInstance->Id, first) << "the client is that player";
    EXPECT_EQ(Settings().GetString(std::string(LoginManager::UserIdKey)), first);
}

// A normal close with code 1000 is treated like a lost connection as long as the reply is
// outstanding: the request goes out again. Only when the reply arrived before the connection ended
// does a single copy remain.
INSTANTIATE_TEST_SUITE_P(
    Faults, LostRegisterTest,
    ::testing::Values(LostRegisterRow{"dropBeforeReply", Fault(FaultKind::DropBeforeReply, 1, "register"), 2},
                      LostRegisterRow{"close1001", Fault(FaultKind::Close, 1, "register", 1001, "Going away"), 2},
                      LostRegisterRow{"close1000", Fault(FaultKind::Close, 1, "register", 1000, "Bye"), 2},
                      // The reply went out before the connection ended: nothing is sent again.
                      LostRegisterRow{"dropAfterReply", Fault(FaultKind::DropAfterReply, 1, "register"), 1}),
    [](const ::testing::TestParamInfo<LostRegisterRow>& info) { return std::string(info.param.name); });

TEST_F(LoginTest, NoReplyReconnectsAndResendsThenGivesUpAfterFourFailedReconnections) {
    ConnectAndOpen();
    // The first request is held: after 5 s the routine reconnects, configures and resends, and the resent
    // request is answered.
    server.AddFault(Fault(FaultKind::Hold, 1, "register"));
    login->StartLogin(LoginManager::LoginType::Normal, nullptr);
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 1; }));
    h.StepSeconds(5.25, 0.25);
    // Frames advance the manual clock faster than real time: the resent request's limit is widened while the
    // socket round trip runs, so a slow run does not count it as silent.
    login->LoginReplyTimeLimit = 60.0;
    ASSERT_TRUE(Until([&] { return successes == 1; }));
    login->LoginReplyTimeLimit = 5.0;
    EXPECT_EQ(RequestsNamed("register").size(), 2u);
    // The first connection was opened without a configuration request, so the only one here
    // belongs to the reconnection. It shows that a new connection is configured before the request
    // is sent again.
    EXPECT_EQ(RequestsNamed("get_config").size(), 1u);
    server.ReleaseHeld();  // to the closed first connection

    // Every later request is held and the server refuses new connections: four failed reconnections close
    // the connection and end the login without a result.
    for (int n = 1; n <= 20; ++n) server.AddFault(Fault(FaultKind::Hold, n, "login"));
    // The open connection is not touched by this, so the first "login" still reaches the server
    // and is held. Each reconnection reads the port anew and is refused, so the request cannot be
    // sent a second time.
    GameConfig::LOGIN_PORT = 1;
    testsupport::LogCapture log;
    login->StartLogin(LoginManager::LoginType::Normal, nullptr);
    ASSERT_TRUE(Until([&] { return RequestsNamed("login").size() == 1; }));
    ASSERT_TRUE(h.RunUntil([&] { return log.Contains("after 4 failed reconnections"); }, 2000, 0.25));
    // Another 30 seconds are six times the reply limit. A routine that was still running would
    // have logged at least one more reconnection in that time.
    h.StepSeconds(30, 0.25);
    size_t reconnections = 0;
    for (const auto& entry : log.Entries())
        if (entry.text.find("no login reply in time; reconnecting") != std::string::npos) ++reconnections;
    EXPECT_EQ(reconnections, 4u) << "none after the give-up";
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(errors.empty()) << "the login ends without a result";
    EXPECT_EQ(RequestsNamed("login").size(), 1u);
}

TEST_F(LoginTest, AServerThatReconnectsButNeverAnswersCountsAsFailedReconnections) {
    ConnectAndOpen();
    // Every "register" is held while reconnections and their configuration succeed: each silent resend
    // counts, so the login gives up after four instead of reconnecting for ever.
    for (int n = 1; n <= 20; ++n) server.AddFault(Fault(FaultKind::Hold, n, "register"));
    testsupport::LogCapture log;
    login->StartLogin(LoginManager::LoginType::Normal, nullptr);
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 1; }));
    // Real socket round trips: each reconnection must have succeeded before its resend is counted silent.
    ASSERT_TRUE(h.RunUntilExternal([&] { return log.Contains("after 4 failed reconnections"); }, 60s));
    h.StepSeconds(30, 0.25);
    EXPECT_EQ(RequestsNamed("get_config").size(), 4u) << "every reconnection succeeded";
    // A reconnection that succeeds must not set the count of failures back, as only a reply proves
    // that the server works. One first request and four silent resends make five, with one
    // "get_config" for each of the four connections.
    EXPECT_EQ(RequestsNamed("register").size(), 5u) << "the first request and four resends";
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(errors.empty()) << "the login ends without a result";
}

// The stash replay on a player state that the test builds, without a socket.
class StashReplayTest : public LoginTest {
protected:
    // The base class goes first because it resets the statics that are filled here. The player's
    // update_time of 1000 is the lower bound of the replay window and the server's time of 2000
    // the upper one; both bounds appear in the lines the tests write.
    void SetUp() override {
        LoginTest::SetUp();
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000})");
        UserDataUpdateManager::UserDataInstance = user;
        // The clock that the login set to the server time before the replay.
        UserDataUpdateManager::Time = 2000;
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { sent.push_back(*c.Name()); });
    }

    // The content is itself a JSON text inside the JSON line, so it is serialised twice. A line
    // looks like {"Id":"x","Content":"[\"change_setting\",{...}]"}; storing the array directly
    // would give a line of a different shape.
    std::string Line(const std::string& id, const std::string& name, const Json& parameters) const {
        return Json{{"Id", id}, {"Content", Json::array({name, parameters}).dump()}}.dump();
    }
    std::string Setting(const std::string& id, const std::string& player, int64_t time, const std::string& key) const {
        return Line(id, "change_setting", Json{{"time", time}, {"player_id", player}, {"setting", {{key, true}}}});
    }
    void WriteStash(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines) text += line + "\n";
        ASSERT_TRUE(engine::Files::WriteAtomic(StashPath(), text));
    }
    // A missing file counts as an empty stash, because the file is removed with its last line.
    // Every line has to be valid JSON with an "Id", so this may only be called after a replay has
    // cleared out the unreadable ones.
    std::vector<std::string> StashIds() const {
        std::vector<std::string> ids;
        for (const auto& line : engine::Files::ReadLines(StashPath()).value_or(std::vector<std::string>{}))
            ids.push_back(Json::parse(line)["Id"].get<std::string>());
        return ids;
    }

    std::shared_ptr<UserData> user;
    std::vector<std::string> sent;
};

TEST_F(StashReplayTest, OnlyThePlayersLinesInTheWindowAreReplayedWithTheirIds) {
    testsupport::LogCapture log;
    ConnectAndOpen();
    // Both replies are held, so the replayed commands stay unanswered and their lines remain in
    // the file while it is examined. An early reply would remove a line and make the list of ids
    // depend on timing.
    server.AddFault(Fault(FaultKind::Hold, 1, "change_setting"));
    server.AddFault(Fault(FaultKind::Hold, 2, "change_setting"));
    // With a window from 1000 to 2000, the line at 999 is too early and the one at 2001 too late,
    // while 2000 itself is still inside. A replayed command moves the player's clock forward, so
    // "inside" at 1500 has to stand before "edge" at 2000.
    WriteStash({
        Setting("other", "p2", 1500, "a"),                                              // another player
        "not json",                                                                     // unreadable: logged, skipped
        Setting("late", "p1", 2001, "b"),                                               // after the server time
        Line("mystery", "no_such_command", Json{{"time", 1500}, {"player_id", "p1"}}),  // unknown name
        Setting("early", "p1", 999, "c"),  // before the fresh state's clock
        Line("bad", "change_setting", Json{{"time", 1500}, {"player_id", "p1"}, {"setting", 3}}),  // no build
        Setting("inside", "p1", 1500, "e"),  // replayed although earlier lines failed
        Setting("edge", "p1", 2000, "d"),    // at the server time: replayed
    });
    LoginManager::SendStashCommand(2000);
    EXPECT_EQ(sent, (std::vector<std::string>{"change_setting", "change_setting", "refresh_is_pre"}));
    EXPECT_EQ(StashIds(), (std::vector<std::string>{"inside", "edge"})) << "each replayed command stashed again";
    // Lines are counted from 1 in the log: the second line written above is the unreadable one.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stash line 2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no_such_command"));
    EXPECT_EQ(user->Setting->size(), 2u);

    // The reply of a replayed command removes the line it wrote under its stored id.
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 2; }));
    server.ReleaseHeld();
    ASSERT_TRUE(Until([&] { return manager->PendingRequestCount() == 0; }));
    EXPECT_FALSE(engine::Files::Exists(StashPath()));
}

TEST_F(StashReplayTest, ALineWhoseRuleCheckFailsIsDroppedAndTheBattleStashesGo) {
    // An achievement already recorded fails its check (3000): that line is dropped, the next one replayed.
    user->Achievemets.emplace();
    user->Achievemets->insert_or_assign("a1", "1");
    auto achievement = [&](const std::string& id, const std::string& achievementId) {
        return Line(id, "save_achievement",
                    Json{{"time", 1500}, {"player_id", "p1"}, {"achievement_id", achievementId}});
    };
    WriteStash({achievement("same", "a1"), achievement("next", "a2")});
    std::vector<std::string> fights;
    LoginManager::Hooks::SendFightFailedCommand = [&](int64_t time, const BattleLog&, bool fromStash) {
        fights.push_back(std::to_string(time) + (fromStash ? " stash" : ""));
    };
    // The battle file carries the player's id in its name. A file of p2 is deleted when p1 logs
    // in, and nothing is sent for it, since the report would otherwise be made in the name of the
    // wrong player.
    ASSERT_TRUE(engine::Files::WriteAtomic(h.DataFolder() / "p2BattleLogStashFile.txt", R"({"Seed": 1})"));
    LoginManager::SendStashCommand(2000);
    EXPECT_EQ(sent, (std::vector<std::string>{"save_achievement", "refresh_is_pre"}));
    EXPECT_EQ(StashIds(), std::vector<std::string>{"next"});
    EXPECT_TRUE(user->Achievemets->contains("a2"));
    EXPECT_EQ(fights, std::vector<std::string>{}) << "another player's battle is not sent";
    EXPECT_FALSE(engine::Files::Exists(h.DataFolder() / "p2BattleLogStashFile.txt"));

    ASSERT_TRUE(engine::Files::WriteAtomic(h.DataFolder() / "p1BattleLogStashFile.txt", R"({"Seed": 1})"
                                                                                        "\n"));
    ASSERT_TRUE(engine::Files::WriteAtomic(h.DataFolder() / "p2BattleLogStashFile.txt", R"({"Seed": 2})"
                                                                                        "\n"));
    // The stash still holds the line "next" from the replay above, whose achievement is recorded
    // by now. That does not count as a failing line, so the battle of p1 is still reported.
    LoginManager::SendStashCommand(2000);
    EXPECT_EQ(fights, std::vector<std::string>{"2000 stash"}) << "at the player's clock after the replay";
    EXPECT_FALSE(engine::Files::Exists(h.DataFolder() / "p1BattleLogStashFile.txt"));
    EXPECT_FALSE(engine::Files::Exists(h.DataFolder() / "p2BattleLogStashFile.txt"));

    // After a line that fails (unreadable, or a name no factory knows) the later lines are still replayed, but
    // the battle stash is only deleted: its fight failure is not reported.
    for (const std::string& failing :
         {std::string("not json"), Line("m", "no_such_command", Json{{"time", 1500}, {"player_id", "p1"}})}) {
        SCOPED_TRACE(failing);
        fights.clear();
        sent.clear();
        // The earlier replays moved the player's clock; the later line stays inside the replay window.
        user->UpdateTime = 1000;
        WriteStash({failing, achievement("later", "a3")});
        ASSERT_TRUE(engine::Files::WriteAtomic(h.DataFolder() / "p1BattleLogStashFile.txt", R"({"Seed": 3})"
                                                                                            "\n"));
        LoginManager::SendStashCommand(2000);
        EXPECT_EQ(sent, (std::vector<std::string>{"save_achievement", "refresh_is_pre"}))
            << "the later line is replayed";
        EXPECT_TRUE(fights.empty());
        EXPECT_FALSE(engine::Files::Exists(h.DataFolder() / "p1BattleLogStashFile.txt"));
        // The recorded achievement would make the same line fail its rule check in the second
        // round, and nothing but the refresh would be sent.
        user->Achievemets->erase("a3");
    }
    // The hook writes into the local `fights`, so it is removed before that vector goes out of
    // scope.
    LoginManager::Hooks::SendFightFailedCommand = nullptr;
}

TEST_F(LoginTest, TheLoginStepsRunInTheirOrder) {
    std::vector<std::string> names;
    for (const auto& step : LoginManager::UserDataInitSteps()) names.emplace_back(step.Name);
    // Several rules of the other tests rest on this order. The account is applied, the login
    // announced and the token stored only after "Init", so a state that fails there leaves no
    // trace. The stash is replayed after "TimeInit", because the window is measured on the clock
    // set there.
    EXPECT_EQ(names, (std::vector<std::string>{"player", "push_setting", "account", "reply members", "TimeInit", "Init",
                                               "account applied", "login broadcast, login token", "SendStashCommand",
                                               "InitInbox, CreatePopupMails", "ChatInit, AllianceInit",
                                               "SdkInit, CheckHistoryLetter", "AfCheckCommand", "LoginFinish",
                                               "launch notification, EquipmentEnhanceMustSuccess"}));
}

TEST_F(LoginTest, EndToEndTheClientRegistersFillsThePlayerStateAndRunsTheSession) {
    // The stash of the last run: one unanswered command of this player.
    const std::string stashed = Json{
        {"Id", "kept"},
        {"Content",
         Json::array({"change_setting", {{"time", serverTime}, {"player_id", "p1"}, {"setting", {{"sound", true}}}}})
             .dump()}}.dump();
    ASSERT_TRUE(engine::Files::WriteAtomic(StashPath(), stashed + "\n"));
    // Set to 1 so that the login has something to clear. The check afterwards reads the key with a
    // default of 7: a result of 0 then means that 0 was stored, not that the key is missing.
    Settings().SetInt(std::string(LoginManager::EquipmentEnhanceMustSuccessKey), 1);
    playerExtra = Json{{"history_stages", {{"s1", {{"id", "s1"}, {"defaulted", 1}}}}}};
    // A pop-up mail of the server's table that the new player may have.
    testsupport::AddPopupMail("pm1");
    server.Reply("create_popup_mail", Json{{"mail_id", "pm1"}, {"params", {{"0", "Ada"}}}});
    std::vector<std::string> order;
    AbstractCommand::RequestSendOutEvent.Add([&](AbstractCommand& c) { order.push_back(*c.Name()); });
    // Enabled once more with its connection set: the scene's singleton would give it the same.
    auto* listener = root->AddComponent<ServerPushMessageListener>();
    listener->SetEnabled(false);
    listener->ConnectWebSocketField = connection;
    listener->SetEnabled(true);

    bool configured = false;
    // Goes through the full connection with its configuration, unlike ConnectAndOpen. That is why
    // "get_config" is expected as the server's first request and "register" as its second.
    NetworkManager::NetworkConnect([&] { configured = true; }, nullptr);
    ASSERT_TRUE(Until([&] { return configured; }));
    const int64_t deviceBefore = Foundation::Utility::GetTimeStamp();
    RunLogin();
    const int64_t deviceAfter = Foundation::Utility::GetTimeStamp();
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(successPlayer);
    EXPECT_EQ(successPlayer, UserDataUpdateManager::UserDataInstance) << "raised with the current player set";
    EXPECT_EQ(successPlayer->Id, "p1");
    // The offset is the device clock at the reply less the server's time; the device clock may have passed a
    // second boundary while the login ran.
    EXPECT_GE(Foundation::Utility::LocalServerDeltaTime(), deviceBefore - serverTime);
    EXPECT_LE(Foundation::Utility::LocalServerDeltaTime(), deviceAfter - serverTime);
    EXPECT_EQ(UserDataUpdateManager::Time, serverTime);
    EXPECT_TRUE(AccountData::IsLoginSuccess);
    EXPECT_EQ(Settings().GetInt(std::string(LoginManager::EquipmentEnhanceMustSuccessKey), 7), 0);
    ASSERT_TRUE(CommonData::PushSetting);
    EXPECT_EQ(CommonData::PushSetting->TitanLife, 60);

    std::vector<std::string> names;
    for (const auto& r : server.Requests()) names.push_back(r.name);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "get_config");
    EXPECT_EQ(names[1], "register");
    // This list comes from the event that commands raise when they are sent, so "get_config" and
    // "register" do not appear in it; they are checked in the server's own list above. The stashed
    // change comes first, so the start-up commands work on a state that already contains it.
    EXPECT_EQ(order, (std::vector<std::string>{"change_setting", "refresh_is_pre", "get_mail", "create_popup_mail",
                                               "check_af"}))
        << "the replayed command, then the start-up commands of the login";
    ASSERT_TRUE(Until([&] { return successPlayer->PopupMailIds->contains("pm1"); })) << "stored by its reply";
    EXPECT_EQ(*successPlayer->PopupMailIds->at("pm1").ParamsPopupMail, (Dict<std::string>{{"0", "Ada"}}));
    GdsManager::IdPopupMail.clear();
    // A stash line is removed by the reply to its command. The file can only be expected to be
    // gone once no request is outstanding.
    ASSERT_TRUE(Until([&] { return manager->PendingRequestCount() == 0; }));
    EXPECT_FALSE(engine::Files::Exists(StashPath())) << "its reply removed the replayed line";
    EXPECT_TRUE(successPlayer->Setting->contains("sound"));

    // The heartbeat starts once the game has been entered.
    h.StepFrames(3);
    EXPECT_TRUE(RequestsNamed("heart_beat").empty());
    entered = true;
    ASSERT_TRUE(Until([&] { return RequestsNamed("heart_beat").size() == 1; }));

    // A push reaches the player state.
    server.Push("push_new_battle_log");
    ASSERT_TRUE(Until([&] { return successPlayer->UnreadBattleLogNum == 1; }));

    // A command round trip: the mirror changes at once, then by its reply.
    server.AddFault(Fault(FaultKind::Hold, 1, "send_yield_mail"));
    server.Reply("send_yield_mail", Json{{"mails", {{"m9", Json::object()}}}});
    // The argument types are spelled out because deduction would give a pointer to UserData
    // instead of one to Data. The catalogue can return null, so the result is asserted before use.
    auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::vector<std::string>>(
        "send_yield_mail", successPlayer->UpdateTime, successPlayer, std::vector<std::string>{"y1"});
    ASSERT_TRUE(command);
    command->Execute();
    ASSERT_TRUE(successPlayer->SentYieldMails);
    EXPECT_TRUE(successPlayer->SentYieldMails->contains("y1")) << "at once";
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 1; }));
    EXPECT_FALSE(successPlayer->MailDictionary.contains("m9"));
    server.ReleaseHeld();
    ASSERT_TRUE(Until([&] { return successPlayer->MailDictionary.contains("m9"); })) << "by its reply";
    EXPECT_FALSE(engine::Files::Exists(StashPath()));
}

}  // namespace
