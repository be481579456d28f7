/*
 * Builds the client's network components on a scene node and drives them against a server running
 * on another thread. The constructor wires the connection and, on request, the manager; Connect
 * then opens the socket, and UntilAnswered steps frames until the traffic has settled. Waiting
 * goes through the harness, because the client side advances only while its frames run.
 */
#include "testsupport/LoopbackNetwork.h"

#include <chrono>
#include <memory>

#include "foundation/MainThreadDelegateAction.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/GameConfig.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/LoopbackTraffic.h"

namespace testsupport {

LoopbackNetwork::LoopbackNetwork(EngineHarness& harness, bool withManager) : h_(harness) {
    engine::Scene* scene = harness.Engine().GetScene("Main");
    if (!scene) scene = harness.Engine().CreateScene("Main");
    Root = scene->CreateRoot("Network");
    Root->AddComponent<MainThreadDelegateAction>();
    Connection = Root->AddComponent<ConnectWebSocket>();
    Connection->ConnectTimeLimit = 3600;
    // Without the manager, Manager stays null and no command is routed to this connection.
    if (!withManager) return;
    NetworkConnectWebSocketSingleton::PersistentPath = harness.DataFolder().string();
    AbstractUserCommand::ServerIp = "127.0.0.1";
    Manager = Root->AddComponent<NetworkManager>();
    // The static is read at each call, so user data replaced later is picked up.
    Manager->GetUserDataFunc = [] { return UserDataUpdateManager::UserDataInstance; };
    Manager->SetConnectWebSocket(Connection);
    // Captures the manager's pointer and not this object, so the manager's node must outlive any
    // command sent through it.
    AbstractCommand::RequestMethod = [manager = Manager](const std::shared_ptr<AbstractCommand>& command,
                                                         AbstractCommand::ResponseCallback callback) {
        manager->Request(command, std::move(callback));
    };
}

bool LoopbackNetwork::Connect(GameServer& server) {
    // Taken before connecting, because the count covers earlier connections too: with one already
    // accepted, the second wait ends at two.
    const size_t accepted = server.Loopback().WebSocketConnectionCount();
    // Shared with the callback, which may still fire after a timed-out Connect has returned.
    auto opened = std::make_shared<bool>(false);
    Connection->Connect("127.0.0.1", server.Port(), [opened] { *opened = true; });
    if (!h_.RunUntilExternal([&] { return *opened; }, kLoopbackHangBound)) return false;
    // The client sees the upgrade answered before the server's thread registers the connection, and a push
    // to every connection in between would reach none.
    return h_.RunUntilExternal([&] { return server.Loopback().WebSocketConnectionCount() > accepted; },
                               kLoopbackHangBound);
}

void LoopbackNetwork::ServeScene(GameServer& server) {
    server.Reply("get_config", nlohmann::ordered_json{{"maintenance_start_time", 0}, {"maintenance_end_time", 0}});
    GameConfig::LOGIN_IP = "127.0.0.1";
    GameConfig::LOGIN_PORT = server.Port();
    auto* singleton = Root->AddComponent<NetworkConnectWebSocketSingleton>();
    singleton->ConnectWebSocketField = Connection;
    singleton->NetworkManagerField = Manager;
}

void LoopbackNetwork::ResetStatics() {
    CommandCatalogue::Clear();
    ConnectWebSocket::ResetStaticFields();
    NetworkManager::ResetStaticFields();
    AbstractCommand::ResetStaticFields();
    AbstractUserCommand::ResetStaticFields();
    MainThreadDelegateAction::ResetStaticFields();
    UserDataUpdateManager::ResetStaticFields();
    NetworkConnectWebSocketSingleton::ResetStaticFields();
}

// The order matters: before anything is sent the pending count is already zero, so checking it
// first could succeed with no request made.
bool LoopbackNetwork::UntilAnswered(const GameServer& server, size_t n) {
    if (!h_.RunUntilExternal([&] { return server.Requests().size() >= n; }, kLoopbackHangBound)) return false;
    if (!h_.RunUntilExternal([&] { return Manager->PendingRequestCount() == 0; }, kLoopbackHangBound)) return false;
    h_.StepFrames(2);
    return true;
}

}  // namespace testsupport
