// The connect step against loopback game servers: the websocket and the HTTP fallback are real, the frames and
// the clock are the harness's.

#include "startup/loading/ConnectLoadingItem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/MainThreadDelegateAction.h"
#include "net/AbstractAllianceCommand.h"
#include "net/AbstractChatCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "player/VersionInfo.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;
using testsupport::GameServer;

// A port nothing listens on: the connect is refused at once.
constexpr const char* kClosedServer = "127.0.0.1:1";

// Fixture with two loopback servers and a client scene that can be rebuilt. A test sets up what
// the servers answer, may store a server list, then calls Start and runs to an end or to a hold.
// The step's notices land in the vectors below, which the tests compare with the exact texts.
class ConnectStep : public ::testing::Test {
protected:
    static testsupport::EngineHarness::Options HarnessOptions() {
        testsupport::EngineHarness::Options o;
        o.networkHttp = true;
        return o;
    }

    // The servers are built with the harness, so h is declared before them. Members are destroyed
    // in reverse order, so both servers are gone before the harness goes.
    ConnectStep() : h(HarnessOptions()), server(GameServer::WakingHarness(h)), other(GameServer::WakingHarness(h)) {}

    void SetUp() override {
        ResetStatics();
        ConnectionSettings::Set({GameServer::TestKey});
        // Build overwrites both static lists; these copies let TearDown put back what was there
        // before the test.
        savedBuiltIn = GameConfig::SocketServerList;
        savedOps = ConnectLoadingItem::OpsServerList;
        // The running version selects the entry in the configuration's address tables, as the test
        // with a "1.0.0" key shows.
        h.Engine().GetApplication().SetVersion("1.0.0");
        scene = h.Engine().CreateScene("Loading");
        Build();
    }

    void TearDown() override {
        ResetStatics();
        GameConfig::SocketServerList = savedBuiltIn;
        ConnectLoadingItem::OpsServerList = savedOps;
        ConnectionSettings::ResetStaticFields();
    }

    // The scene's connection, manager and step, and the recorders of the step's notices.
    void Build() {
        // By default both ways in lead to the same server: the built-in list names its socket port
        // and the fallback list its HTTP address. Tests that need something else change the lists
        // after Build.
        GameConfig::SocketServerList = {Address(server)};
        ConnectLoadingItem::OpsServerList = {server.Loopback().HttpAddress("/get_config/")};
        // Its own node, so that a test can hold the socket's events in the queue.
        mainThread = scene->CreateRoot("MainThread");
        mainThread->AddComponent<MainThreadDelegateAction>();
        network = scene->CreateRoot("Network");
        connection = network->AddComponent<ConnectWebSocket>();
        manager = network->AddComponent<NetworkManager>();
        manager->SetConnectWebSocket(connection);
        auto* singleton = network->AddComponent<NetworkConnectWebSocketSingleton>();
        singleton->ConnectWebSocketField = connection;
        singleton->NetworkManagerField = manager;

        // Fresh runs Build again, so the handlers of the earlier round must have been dropped by
        // ResetStatics; otherwise each notice would be recorded twice and the checks for exactly
        // one would fail.
        ConnectLoadingItem::ConnectFailEvent.Add([this](const std::string& r) { fails.push_back(r); });
        ConnectLoadingItem::ServerOpenEvent.Add([this](const std::string& t) { openNotices.push_back(t); });
        ConnectLoadingItem::ShowMaintenanceInfoEvent.Add(
            [this](int64_t start, int64_t end, int64_t now, const std::function<void()>& done) {
                maintenance.push_back({start, end, now});
                // The confirmation is kept instead of being called, so a test can check the state
                // before the player confirms the notice and then confirm it itself.
                maintenanceDone = done;
            });
        ConnectLoadingItem::AfterConnectEvent.Add([this] { ++afterConnect; });
        LoadingItemBase::LoadingItemErrorAction.Add(
            [this](const std::string& name, const std::string& e) { errors.push_back(name + ": " + e); });

        engine::Node* node = scene->CreateRoot("Connect");
        // The node stays inactive until Start, which leaves a test time to set limits, lists and
        // stored values before the step begins.
        node->SetActive(false);
        step = node->AddComponent<ConnectLoadingItem>();
        step->Weight = 1;
    }

    // A new start for the next case of a table: new components, nothing stored, nothing recorded.
    void Fresh() {
        // The old components go at once, not at the end of a frame, so that none is left when the
        // statics are reset and the new ones are built. The two servers are not renewed: their
        // request counts and configurations carry over from round to round.
        h.Engine().DestroyImmediate(step->GetNode());
        h.Engine().DestroyImmediate(network);
        h.Engine().DestroyImmediate(mainThread);
        ResetStatics();
        // This also removes the stored server list, so a test calls Store after Fresh, not before
        // it.
        Settings().DeleteAll();
        fails.clear();
        openNotices.clear();
        errors.clear();
        maintenance.clear();
        // The kept confirmation belongs to the step that was just destroyed and must not be called
        // after this point.
        maintenanceDone = nullptr;
        afterConnect = 0;
        Build();
    }

    static void ResetStatics() {
        ConnectLoadingItem::ResetStaticFields();
        LoadingItemBase::ResetStaticFields();
        ConnectWebSocket::ResetStaticFields();
        NetworkManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        AbstractAllianceCommand::ResetStaticFields();
        AbstractChatCommand::ResetStaticFields();
        MainThreadDelegateAction::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        NetworkConnectWebSocketSingleton::ResetStaticFields();
        // These are plain static values written by a connect; left over, they could satisfy the
        // checks of the next test.
        AssetBundleManager::ContentAddressList.clear();
        GameConfig::LOGIN_IP.clear();
        GameConfig::LOGIN_PORT = 0;
    }

    static std::string Address(GameServer& s) { return "127.0.0.1:" + std::to_string(s.Port()); }
    static GameServer::Config ConfigListing(std::vector<std::string> servers) {
        GameServer::Config c;
        // The content address is the same in every configuration made here, and the first test
        // looks for it in the asset manager's list.
        c.versionInfo = GameServer::VersionInfoWith(std::move(servers), {"http://content.test/a"});
        return c;
    }

    engine::Settings& Settings() { return h.Engine().GetSettings(); }
    void Store(const std::string& list) { Settings().SetString(ConnectLoadingItem::ServerAddressesKey, list); }
    std::string Stored() { return Settings().GetString(ConnectLoadingItem::ServerAddressesKey); }

    // Frames advance the manual clock faster than real time, so outside the tests of the limits the limits are
    // widened: a slow loopback round trip under load must not count as a failed server.
    void Start(bool designLimits = false) {
        // Tests of the time limits pass true and keep the step's own values; a test may still
        // widen one of them by hand beforehand.
        if (!designLimits) {
            step->_connectTimeOut = 15.0f;
            step->_configReplyTimeOut = 15.0f;
        }
        // Build left the node inactive, so it is switched on before its routine starts.
        step->GetNode()->SetActive(true);
        step->StartRoutine(step->LoadingRoutine());
    }
    bool RunUntil(const std::function<bool()>& done) { return h.RunUntilExternal(done, 20s); }
    // Runs until the step completes or fails.
    bool RunToEnd() {
        // Three ways to end are watched, because a failure may show in the flag or in the recorded
        // error. A held step meets none of them, so tests of a hold wait for the notice instead.
        return RunUntil([this] { return step->Complete || step->ErrorHappen || !errors.empty(); });
    }
    // A held step: some real seconds pass and it neither completes nor fails.
    void ExpectHeld(double seconds = 1.0) {
        h.StepSeconds(seconds);
        // Just Complete is checked, because this is also used after a step has failed, to show
        // that it does not complete later. Callers that expect no error check that themselves.
        EXPECT_FALSE(step->Complete);
    }

    struct Window {
        int64_t start, end, now;
    };

    testsupport::EngineHarness h;
    GameServer server;
    GameServer other;
    engine::Scene* scene = nullptr;
    // The nodes and components below belong to the engine. Fresh destroys them and Build fills the
    // pointers again, so a copy taken before Fresh must not be used after it.
    engine::Node* network = nullptr;
    engine::Node* mainThread = nullptr;
    ConnectWebSocket* connection = nullptr;
    NetworkManager* manager = nullptr;
    ConnectLoadingItem* step = nullptr;
    std::vector<std::string> savedBuiltIn;
    std::vector<std::string> savedOps;
    std::vector<std::string> fails;
    std::vector<std::string> openNotices;
    std::vector<std::string> errors;
    std::vector<Window> maintenance;
    std::function<void()> maintenanceDone;
    int afterConnect = 0;
};

TEST_F(ConnectStep, FirstStartUsesTheBuiltInListStoresTheReplysListAndHandsTheServerToTheFamilies) {
    GameServer::Config config = ConfigListing({Address(server)});
    // These two members do not affect the connection; they are passed on together to the log hook,
    // which the last check reads as one line.
    config.extra = {{"client_log_url", "http://log.test/"}, {"ip", "10.1.2.3"}};
    server.ServeConfig(config);
    std::vector<std::string> logAddresses;
    StartupHooks::DataLogManagerSetAddress = [&](const std::string& a, const std::string& ip) {
        logAddresses.push_back(a + " " + ip);
    };
    Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(step->Complete);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Stored(), ordered_json::array({Address(server)}).dump());
    EXPECT_EQ(AssetBundleManager::ContentAddressList, std::vector<std::string>{"http://content.test/a"});
    ASSERT_TRUE(UserDataUpdateManager::VersionInfoInstance);
    EXPECT_EQ(UserDataUpdateManager::VersionInfoInstance->MinVersion, "1.0.0");
    EXPECT_EQ(afterConnect, 1);
    EXPECT_EQ(AbstractUserCommand::ServerIp, "127.0.0.1");
    EXPECT_EQ(AbstractUserCommand::ServerPort, server.Port());
    EXPECT_EQ(AbstractAllianceCommand::ServerIp, "127.0.0.1");
    // Alliance and chat take over the connected server's host but not its port: 8082 is expected
    // whatever port the server listens on.
    EXPECT_EQ(AbstractAllianceCommand::ServerPort, 8082);
    EXPECT_EQ(AbstractChatCommand::ServerIp, "127.0.0.1");
    EXPECT_EQ(AbstractChatCommand::ServerPort, 8082);
    EXPECT_TRUE(AbstractCommand::RequestMethod);
    EXPECT_EQ(connection->RequestStatus(), RequestStates::Finished);
    EXPECT_EQ(logAddresses, std::vector<std::string>{"http://log.test/ 10.1.2.3"});
    StartupHooks::DataLogManagerSetAddress = nullptr;
}

TEST_F(ConnectStep, AServerOutsideTheStoredListClosesTheSocketAndThePassOverTheStoredListConnects) {
    // The first server lists just the other one, so it is not part of the list that is now stored.
    // The client has to leave it and connect to the other, which lists itself and is kept.
    server.ServeConfig(ConfigListing({Address(other)}));
    other.ServeConfig(ConfigListing({Address(other)}));
    Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(step->Complete);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(other.RequestCount(), 1u);
    EXPECT_EQ(GameConfig::LOGIN_PORT, other.Port());
    EXPECT_EQ(AbstractUserCommand::ServerPort, other.Port());
    // The server learns of the close some time after the client has completed, so this is waited
    // for and not checked at once.
    EXPECT_TRUE(RunUntil([&] { return server.Loopback().OpenWebSocketCount() == 0; }));
}

TEST_F(ConnectStep, ASecondMoveToAnotherServerIsAFailedPassThatGoesToTheFallback) {
    // Each server names the other: without the limit the client would go back and forth for ever.
    server.ServeConfig(ConfigListing({Address(other)}));
    other.ServeConfig(ConfigListing({Address(server)}));
    Start();
    // Stops as soon as the fallback has been asked, in the middle of the run. Up to here the
    // client went from the first server to the other, and the move back was refused, hence one
    // request at the other.
    ASSERT_TRUE(RunUntil([&] { return !server.ConfigNames().empty(); }));
    EXPECT_EQ(server.Requests().at(0).name, "get_config");
    EXPECT_EQ(other.RequestCount(), 1u);
    // The fallback's list sends the client to the other server, which moves it once more: the second pass
    // fails, naming why (the socket itself was open when it was closed).
    ASSERT_TRUE(RunToEnd());
    EXPECT_FALSE(step->Complete);
    EXPECT_EQ(errors, std::vector<std::string>{"Connect: socket connect failed"});
    EXPECT_EQ(fails, std::vector<std::string>{"socketError:MovedAgain"});
}

TEST_F(ConnectStep, AnEmptyStoredListGoesToTheHttpFallbackWhoseListTheSecondPassUses) {
    // An empty stored list is not the same as none: with nothing stored the built-in list would be
    // used, the server would answer over the socket and no fallback request would be counted.
    Store("[]");
    server.ServeConfig(ConfigListing({Address(server)}));
    Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(step->Complete);
    ASSERT_EQ(server.ConfigNames().size(), 1u);
    EXPECT_EQ(server.ConfigNames()[0], NetworkManager::GetVersionName() + ".json");
    EXPECT_EQ(Stored(), ordered_json::array({Address(server)}).dump());
    // The HTTP configuration does not replace the one asked over the socket; the second pass
    // requests it again.
    EXPECT_EQ(server.Requests().at(0).name, "get_config");
}

TEST_F(ConnectStep, AStoredEntryThatIsNotHostAndPortFailsTheStep) {
    for (const char* entry : {"hostonly", "127.0.0.1:12x"}) {
        SCOPED_TRACE(entry);
        // The call just creates the routine. The entry is split when the routine first runs, so
        // the exception comes out of MoveNext.
        auto routine = ConnectLoadingItem::ConnectSocket({entry}, 1.0f);
        EXPECT_THROW(routine.MoveNext(), FormatException);
    }
    Store(R"(["hostonly"])");
    Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_FALSE(step->Complete);
    ASSERT_EQ(errors.size(), 1u);
    // In the whole step the exception does not escape; it becomes the step's error, and the text
    // must name the bad entry.
    EXPECT_NE(errors[0].find("hostonly"), std::string::npos) << errors[0];
}

TEST_F(ConnectStep, BothPassesFailingRaiseTheSocketFailure) {
    GameConfig::SocketServerList = {kClosedServer};
    // The fallback itself succeeds but lists the closed address again, so the second pass has
    // nowhere else to go.
    server.ServeConfig(ConfigListing({kClosedServer}));
    Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_FALSE(step->Complete);
    EXPECT_TRUE(step->ErrorHappen);
    EXPECT_EQ(errors, std::vector<std::string>{"Connect: socket connect failed"});
    ASSERT_EQ(fails.size(), 1u);
    // A refused connect can leave the socket in either state, so both texts are accepted.
    EXPECT_TRUE(fails[0] == "socketError:Aborted" || fails[0] == "socketError:Error") << fails[0];
    EXPECT_EQ(server.ConfigNames().size(), 1u);
    // The event is raised after the connect attempts whether or not they succeeded, in contrast to
    // the hold for a server that is not yet open, where it is not raised.
    EXPECT_EQ(afterConnect, 1);
}

TEST_F(ConnectStep, AnUnreachableFallbackFailsWithItsErrorText) {
    GameConfig::SocketServerList = {kClosedServer};
    server.FailConfigHttp(503);
    Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(step->ErrorHappen);
    ASSERT_EQ(fails.size(), 1u);
    // What follows the prefix is the HTTP layer's own wording, so it is not fixed here; the step's
    // error must repeat the same text in full.
    EXPECT_EQ(fails[0].rfind("opsError:", 0), 0u) << fails[0];
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Connect: " + fails[0]);
}

TEST_F(ConnectStep, ARefusedStatusFailsTheStepWithItsCode) {
    GameServer::Config config = ConfigListing({Address(server)});
    config.status = 5;
    server.ServeConfig(config);
    Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(step->ErrorHappen);
    EXPECT_EQ(errors, std::vector<std::string>{"Connect: configStatusError:5"});
    EXPECT_EQ(fails, std::vector<std::string>{"configStatus:5"});
    // The version record and the list were applied before the status was looked at.
    EXPECT_EQ(Stored(), ordered_json::array({Address(server)}).dump());
    ExpectHeld();
}

TEST_F(ConnectStep, AServerNotYetOpenHoldsTheStepBehindItsNoticeOverTheSocketAndOverHttp) {
    for (bool overHttp : {false, true}) {
        SCOPED_TRACE(overHttp ? "http" : "socket");
        // The second round stores an empty list, which skips the first socket pass and makes the
        // same configuration arrive over HTTP.
        if (overHttp) {
            Fresh();
            Store("[]");
        }
        GameServer::Config config = ConfigListing({Address(server)});
        // This status leads to a notice with the configured text and a hold, where another refused
        // status such as 5 ends in an error.
        config.status = 11001;
        config.serverOpenSetting = "opens at noon";
        server.ServeConfig(config);
        Start();
        ASSERT_TRUE(RunUntil([&] { return !openNotices.empty(); }));
        EXPECT_EQ(openNotices, std::vector<std::string>{"opens at noon"});
        ExpectHeld();
        EXPECT_FALSE(step->ErrorHappen);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(afterConnect, 0);
    }
}

TEST_F(ConnectStep, TheServerClockIsCutToSecondsForTheMaintenanceCheck) {
    struct Case {
        int64_t timeMilliseconds;
        bool inside;
    };
    // The window is given in seconds and the server's clock in milliseconds, so the cases below
    // sit one millisecond either side of a boundary.
    const int64_t start = 1'700'000'000, end = start + 3600;
    // end * 1000 - 1 is cut to end - 1, the last second inside; rounding up would give end and let
    // the player in. end * 1000 gives end, which is already outside. start * 1000 - 1 is cut to
    // start - 1, just before the window.
    for (const Case& c : {Case{end * 1000 - 1, true}, Case{end * 1000, false}, Case{start * 1000 - 1, false}}) {
        SCOPED_TRACE(c.timeMilliseconds);
        Fresh();
        GameServer::Config config = ConfigListing({Address(server)});
        config.maintenanceStartTime = start;
        config.maintenanceEndTime = end;
        config.timeMilliseconds = c.timeMilliseconds;
        server.ServeConfig(config);
        Start();
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(step->Complete, !c.inside);
        EXPECT_EQ(ConnectLoadingItem::ServerMaintenanceStartTime(), start);
        // Set from the configuration and read here through NetworkManager: the window is visible
        // to both classes.
        EXPECT_EQ(NetworkManager::ServerMaintenanceEndTime, end);
        if (c.inside) {
            EXPECT_EQ(errors, std::vector<std::string>{"Connect: ServerMaintenance"});
            ASSERT_EQ(maintenance.size(), 1u);
            EXPECT_EQ(maintenance[0].now, end - 1);
            // The error is reported at once, yet the step still holds behind the notice; the quit
            // is requested when the notice is confirmed.
            ExpectHeld();
            maintenanceDone();
            EXPECT_TRUE(h.Engine().GetApplication().QuitRequested());
        } else {
            EXPECT_TRUE(maintenance.empty());
        }
    }
}

TEST_F(ConnectStep, AWindowSavedBeforeAReloadShowsTheNoticeAndQuitsOnceConfirmed) {
    ConnectLoadingItem::SetServerMaintenanceStartTime(100);
    ConnectLoadingItem::SetServerMaintenanceEndTime(200);
    ConnectLoadingItem::SetServerMaintenanceNowTime(150);
    // This flag makes the step show the saved window before it tries any server, which the count
    // of zero socket connections below confirms.
    ConnectLoadingItem::SetNeedShowMaintenance(true);
    Start();
    h.StepFrames(5);
    ASSERT_EQ(maintenance.size(), 1u);
    EXPECT_EQ(maintenance[0].now, 150);
    EXPECT_FALSE(h.Engine().GetApplication().QuitRequested());
    maintenanceDone();
    h.StepFrames(3);
    EXPECT_TRUE(h.Engine().GetApplication().QuitRequested());
    EXPECT_EQ(server.Loopback().WebSocketConnectionCount(), 0u);
    EXPECT_FALSE(step->Complete);
    // After a finished connect this is true; here it stays false because no connection was made.
    EXPECT_FALSE(AbstractCommand::RequestMethod);

    ConnectLoadingItem::ResetStaticFields();
    EXPECT_EQ(ConnectLoadingItem::ServerMaintenanceNowTime(), 0);
    // The start time was set through ConnectLoadingItem, and its reset must also clear the value
    // that NetworkManager holds.
    EXPECT_EQ(NetworkManager::ServerMaintenanceStartTime, 0);
    EXPECT_FALSE(ConnectLoadingItem::NeedShowMaintenance());
}

TEST_F(ConnectStep, AnAddressTableWithoutTheVersionOrDefaultLeavesThatListAsItWas) {
    Store(ordered_json::array({Address(server)}).dump());
    AssetBundleManager::ContentAddressList = {"http://kept"};
    GameServer::Config config;
    ordered_json info = GameServer::VersionInfoWith({}, {});
    // The server table has neither the running version 1.0.0 nor a default, so the stored list
    // stays. The content table has both, and the entry for the exact version wins over the
    // default.
    info["android"]["server_urls"] = {{"0.9.0", {kClosedServer}}};
    info["android"]["addressable_urls"] = {{"1.0.0", {"http://for-this-version"}}, {"default", {"http://other"}}};
    config.versionInfo = info;
    server.ServeConfig(config);
    Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(step->Complete);
    EXPECT_EQ(Stored(), ordered_json::array({Address(server)}).dump());
    EXPECT_EQ(AssetBundleManager::ContentAddressList, std::vector<std::string>{"http://for-this-version"});
}

TEST_F(ConnectStep, AMalformedConfigurationIsRefusedAndTheStoredListStays) {
    // The kept list names an address that refuses connections. That forces the HTTP way, and its
    // text differs from any list in the configurations, so an overwrite would show.
    const std::string kept = ordered_json::array({kClosedServer}).dump();
    const ordered_json good = GameServer::ConfigMembers(ConfigListing({Address(server)}));
    auto with = [&](const char* key, ordered_json value) {
        // Each case changes one member in a copy of a good configuration, so a refusal can have
        // just that one cause.
        ordered_json c = good;
        c[key] = std::move(value);
        return c.dump();
    };
    auto without = [&](const char* key) {
        ordered_json c = good;
        c.erase(key);
        return c.dump();
    };
    // The first entry is valid; the one without a port must be enough to refuse the whole
    // configuration.
    ordered_json noPort = GameServer::VersionInfoWith({Address(server), "127.0.0.1"});
    ordered_json zeroPort = GameServer::VersionInfoWith({"127.0.0.1:0"});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", "status=0"},
        {"not an object", "[1, 2]"},
        {"a required member missing", without("time")},
        {"a real where an integer belongs", with("status", 0.0)},
        {"a real time", with("time", 1.5)},
        {"version_info not an object text", with("version_info", "[1]")},
        {"version_info not a text", with("version_info", ordered_json::object())},
        {"a server entry without a port", with("version_info", noPort.dump())},
        {"a server entry with port 0", with("version_info", zeroPort.dump())},
    };
    for (const auto& [what, body] : cases) {
        // Over HTTP (no socket server answers) every body; over the socket the ones that are an object, since
        // the transport delivers only a reply whose element 1 is one (it drops any other frame).
        const ordered_json parsed = ordered_json::parse(body, nullptr, false);
        for (bool overSocket : {false, true}) {
            if (overSocket && !parsed.is_object()) continue;
            SCOPED_TRACE(what + (overSocket ? " (socket)" : " (http)"));
            Fresh();
            // The socket round needs a list that reaches the server; the HTTP round needs one that
            // does not.
            const std::string stored = overSocket ? ordered_json::array({Address(server)}).dump() : kept;
            Store(stored);
            server.ServeConfigText(body);
            if (overSocket) server.Reply("get_config", parsed);
            Start();
            ASSERT_TRUE(RunToEnd());
            EXPECT_FALSE(step->Complete);
            ASSERT_EQ(fails.size(), 1u);
            EXPECT_EQ(fails[0].rfind("configException:", 0), 0u) << fails[0];
            // The list must not be written before the whole configuration has been checked, or a
            // later start would begin with a bad one.
            EXPECT_EQ(Stored(), stored);
        }
    }
}

TEST_F(ConnectStep, AConfigurationReplyThatNeverComesCountsTheServerAsFailed) {
    // Held, or a frame that is no reply (the transport drops it): either way no reply comes.
    for (GameServer::FaultKind kind : {GameServer::FaultKind::Hold, GameServer::FaultKind::Garbage}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Fresh();
        server.ServeConfig(ConfigListing({Address(server)}));
        // Request numbers go on across the rounds, since Fresh keeps the server. The first round
        // uses two, one without a reply and one in the second pass, so the second round's fault
        // falls on request 3.
        server.AddFault({kind, static_cast<int32_t>(server.RequestCount()) + 1, "get_config"});
        const size_t posts = server.ConfigNames().size();
        // The step's own limits are kept, because running out of the reply limit is what this test
        // is about.
        Start(true);
        // After the time limit the fallback runs and the second pass is answered.
        ASSERT_TRUE(RunToEnd());
        EXPECT_TRUE(step->Complete);
        EXPECT_EQ(server.ConfigNames().size(), posts + 1);
    }
}

TEST_F(ConnectStep, AfterAServerGaveNoReplyThePassGoesOnWithItsNextEntry) {
    // Neither server answers its first two configuration requests.
    for (GameServer* s : {&server, &other}) {
        s->ServeConfig(ConfigListing({Address(server), Address(other)}));
        // Request 1 falls in the first pass and request 2 in the second, so each server stays
        // silent in both passes.
        for (int32_t n : {1, 2}) s->AddFault({GameServer::FaultKind::Hold, n, "get_config"});
    }
    Store(ordered_json::array({Address(server), Address(other)}).dump());
    // Just the connect limit is widened, so that a slow loopback connect is not taken for a
    // failure; the limit for the reply stays as designed.
    step->_connectTimeOut = 15.0f;
    Start(true);
    // Both entries of the first pass were asked before the fallback.
    ASSERT_TRUE(RunUntil([&] { return !server.ConfigNames().empty(); }));
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(other.RequestCount(), 1u);
    // The second pass fails the same way, and says so rather than naming the state of a closed socket.
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(other.RequestCount(), 2u);
    EXPECT_EQ(errors, std::vector<std::string>{"Connect: socket connect failed"});
    EXPECT_EQ(fails, std::vector<std::string>{"socketError:ConfigReplyTimeOut"});
}

TEST_F(ConnectStep, AReplyThatArrivesAfterItsWaitGaveUpIsDropped) {
    // Late, the socket's reply would refuse the run; the fallback's configuration sends it to the other server.
    GameServer::Config refused = ConfigListing({Address(server)});
    refused.status = 5;
    // The socket reply and the HTTP configuration differ on purpose. If the late reply were used,
    // the step would fail with status 5; if it is dropped, the client ends at the other server.
    server.Reply("get_config", GameServer::ConfigMembers(refused));
    server.ServeConfigText(GameServer::ConfigMembers(ConfigListing({Address(other)})).dump());
    server.AddFault({GameServer::FaultKind::Hold, 1, "get_config"});
    other.ServeConfig(ConfigListing({Address(other)}));
    Start(true);
    ASSERT_TRUE(RunUntil([&] { return server.HeldCount() == 1; }));
    // The reply reaches the client's queue while the queue is not drained, and the limit then passes: the
    // frame that gives up the wait is the one that delivers the reply.
    mainThread->SetActive(false);
    // Released after the queue is switched off; in the other order the reply could be delivered
    // within its time limit.
    server.ReleaseHeld();
    ASSERT_TRUE(RunUntil([] { return MainThreadDelegateAction::PendingCount() > 0; }));
    // Moves the clock by the full limit while the reply lies in the queue, so the wait is over
    // before the queue runs again.
    h.AdvanceRealTime(step->_configReplyTimeOut);
    mainThread->SetActive(true);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(step->Complete);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(fails.empty()) << fails.front();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(GameConfig::LOGIN_PORT, other.Port());
}

TEST_F(ConnectStep, AMalformedBodyAtAConfigurationAddressGoesOnToTheNextAddress) {
    other.ServeConfigText("no configuration");
    server.ServeConfig(ConfigListing({Address(server)}));
    const std::string bad = other.Loopback().HttpAddress("/get_config/");
    const std::string good = server.Loopback().HttpAddress("/get_config/");
    // The same draw starts both lists at the same index: one of them tries the malformed body first.
    for (const std::vector<std::string>& order : {std::vector{bad, good}, std::vector{good, bad}}) {
        Fresh();
        Store("[]");
        // Set after Fresh, because Build puts the default list back.
        ConnectLoadingItem::OpsServerList = order;
        h.Engine().GetRandom().Seed(7);
        Start();
        ASSERT_TRUE(RunToEnd());
        EXPECT_TRUE(step->Complete);
    }
    // Counts over both rounds: with the same starting index, one order meets the malformed address
    // first and then the good one, while the other order begins with the good one and stops there.
    // That makes one request to the first and two to the second.
    EXPECT_EQ(other.ConfigNames().size(), 1u);
    EXPECT_EQ(server.ConfigNames().size(), 2u);
    // Where every address answers so, the fallback fails with the last reason.
    Fresh();
    Store("[]");
    // With the malformed address alone in the list there is no next one to go on to, so the reason
    // becomes the step's error.
    ConnectLoadingItem::OpsServerList = {bad};
    Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(fails, std::vector<std::string>{"configException:1"});
    EXPECT_EQ(errors, std::vector<std::string>{"Connect: configException:1"});
}

TEST(ConnectServerList, OnlyHostColonPortFromOneTo65535IsAValidEntryAndTheSplitAcceptsTheSame) {
    struct Case {
        const char* entry;
        bool valid;
    };
    // 65535 and 65536 sit on either side of the upper limit. 99999999999 does not fit in 32 bits
    // and must be refused, not cut down to a smaller number. "+80" and " 80" are forms that common
    // number parsers accept, so digits alone have to be required.
    for (const Case& c : {Case{"a:1", true}, Case{"b.example:65535", true}, Case{"a:0", false}, Case{"a:65536", false},
                          Case{"a:99999999999", false}, Case{":80", false}, Case{"a", false}, Case{"a:", false},
                          Case{"a:+80", false}, Case{"a: 80", false}, Case{"a:80x", false}, Case{"a:80:81", false}}) {
        SCOPED_TRACE(c.entry);
        // The check and the split must agree: a list that passes the check is stored and later
        // split, and an entry accepted by one but not the other would fail the step at that point.
        EXPECT_EQ(ConnectLoadingItem::IsValidServerList(ordered_json::array({c.entry})), c.valid);
        if (c.valid)
            EXPECT_NO_THROW(ConnectLoadingItem::SplitServerAddress(c.entry));
        else
            EXPECT_THROW(ConnectLoadingItem::SplitServerAddress(c.entry), FormatException);
    }
    // A number in place of a text, an object in place of an array, and one bad entry after a good
    // one: each makes the whole list invalid.
    for (const ordered_json& list :
         {ordered_json::array({1}), ordered_json::object(), ordered_json::array({"a:1", "b"})})
        EXPECT_FALSE(ConnectLoadingItem::IsValidServerList(list)) << list.dump();
    // An empty list is valid, and a step that finds one stored goes straight to the HTTP fallback.
    EXPECT_TRUE(ConnectLoadingItem::IsValidServerList(ordered_json::array()));
    EXPECT_EQ(ConnectLoadingItem::SplitServerAddress("h:8080"), (std::pair<std::string, int32_t>{"h", 8080}));
}

}  // namespace
