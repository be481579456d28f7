/*
 * Runs the protocol simulator from a tap on its panel to the requests that arrive at a loopback
 * game server. The fixture sets the player state, the key and the hooks before it connects,
 * because the commands sent depend on them. The test then measures two things: the spacing of the
 * sends, in game time taken from the log, and the number and content of the requests on the server
 * side.
 */
#include "startup/boot/DevToolHooks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "foundation/devtools/ProtocolSimulatorManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/ProtocolSimulatorPanel.h"

namespace {

using namespace std::chrono_literals;
using testsupport::GameServer;

// The protocol simulator with the send function start-up installs, on a connection to the loopback game
// server that the scene's connection service holds.
class DevToolHooksTest : public ::testing::Test {
protected:
    // The server is built from the harness, so h has to stay declared before server; members are
    // constructed in declaration order.
    DevToolHooksTest() : server(GameServer::WakingHarness(h)) {}

    void SetUp() override {
        ResetStatics();
        ConnectionSettings::Set({GameServer::TestKey});
        InstallDevToolHooks();
        // Sends are logged only outside the performance mode; the test reads their times from the log.
        ConnectWebSocket::PerformanceModeHook = [] { return false; };
        UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000})");
        UserDataUpdateManager::Time = 1000;
        network.emplace(h, false);
        network->Root->AddComponent<NetworkConnectWebSocketSingleton>()->ConnectWebSocketField = network->Connection;
        ASSERT_TRUE(network->Connect(server));
    }
    // The hooks and settings are static and outlive the fixture, so they are cleared here to keep
    // them from leaking into the next test.
    void TearDown() override {
        ResetStatics();
        ConnectWebSocket::PerformanceModeHook = nullptr;
        ProtocolSimulatorManager::Hooks::Send = nullptr;
        ProtocolSimulatorManager::Hooks::PlayerId = nullptr;
        ProtocolSimulatorManager::Hooks::ServerTime = nullptr;
        ConnectionSettings::ResetStaticFields();
    }
    static void ResetStatics() { testsupport::LoopbackNetwork::ResetStatics(); }

    testsupport::EngineHarness h;
    GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
};

TEST_F(DevToolHooksTest, TheSimulatorSendsExactlyTheAskedNumberOfCommandsAtItsIntervalToTheServer) {
    testsupport::ProtocolSimulatorPanel panel(h.Engine(), 2);
    // Asks for 3 sends, 0.5 apart. The entry "bad" has no colon, and the request parameters
    // checked below hold no trace of it.
    panel.Fill("get_stage_info", {"stage_id:s3", "bad"}, "0.5", "3");
    testsupport::LogCapture log;
    auto sendsLogged = [&] {
        size_t n = 0;
        // Each entry that holds both texts adds one, since the bool counts as 0 or 1.
        for (const auto& entry : log.Entries())
            n += entry.text.find("WebSocketSend") != std::string::npos &&
                 entry.text.find("get_stage_info") != std::string::npos;
        return n;
    };

    // Frames of a twentieth of a second; the game time at which each send left.
    std::vector<double> sentAt;
    h.Tap("Panel/Go");
    // Sixty frames make 3 seconds, while three sends half a second apart span only 1, so a surplus
    // send would have time to show up.
    for (int frame = 0; frame < 60; ++frame) {
        h.Step(0.05);
        while (sentAt.size() < sendsLogged()) sentAt.push_back(h.Engine().Time());
    }
    ASSERT_EQ(sentAt.size(), 3u);
    // A send can only leave on a frame, so the gap may be off by one step of 0.05; the extra 0.001
    // absorbs rounding.
    EXPECT_NEAR(sentAt[1] - sentAt[0], 0.5, 0.051);
    EXPECT_NEAR(sentAt[2] - sentAt[1], 0.5, 0.051);
    EXPECT_EQ(panel.Caption(), "Go");

    ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() >= 3; }, 10s));
    // Runs a little further so that a fourth request could still arrive before the count is
    // checked.
    h.StepFrames(3);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u) << "exactly the asked number";
    int64_t previous = 0;
    for (const auto& request : requests) {
        EXPECT_EQ(request.name, "get_stage_info");
        // The player id and the time match the state set in SetUp: "p1" and 1000.
        EXPECT_EQ(request.parameters.dump(), R"({"player_id":"p1","stage_id":"s3","time":1000})");
        EXPECT_GT(request.sequenceId, previous) << "each a request of its own";
        previous = request.sequenceId;
    }
}

}  // namespace
