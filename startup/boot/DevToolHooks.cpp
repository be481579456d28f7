/*
 * Connects the protocol simulator's three static hooks to the live network and player state. The
 * lambdas capture nothing and look their source up on each call, so they can be installed before a
 * connection or a player exists.
 */
#include "startup/boot/DevToolHooks.h"

#include "foundation/devtools/ProtocolSimulatorManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

void InstallDevToolHooks() {
    ProtocolSimulatorManager::Hooks::Send = [](const nlohmann::ordered_json& command) {
        // Request numbers the command in its own copy; nothing waits for the reply.
        if (ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket())
            connection->Request(command, nullptr, false, true);
        else
            engine::Log::Warning("ProtocolSimulatorManager: no connection; the command is not sent");
    };
    ProtocolSimulatorManager::Hooks::PlayerId = [] {
        // Before any user data has arrived the id is an empty string.
        const auto& user = UserDataUpdateManager::UserDataInstance;
        return user ? user->Id : std::string();
    };
    // Capturing the value instead would freeze the clock at installation.
    ProtocolSimulatorManager::Hooks::ServerTime = [] { return UserDataUpdateManager::Time; };
}
