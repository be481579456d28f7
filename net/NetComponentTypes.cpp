#include "net/NetComponentTypes.h"

#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/ComponentFields.h"

void RegisterNetComponentTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    auto& socket = registry.Register<ConnectWebSocket>("ConnectWebSocket", engine::PhaseUpdate);
    engine::AddField(socket, "ConnectTimeLimit", &ConnectWebSocket::ConnectTimeLimit);
    auto& singleton =
        registry.Register<NetworkConnectWebSocketSingleton>("NetworkConnectWebSocketSingleton", engine::PhaseNone);
    engine::AddField(singleton, "ConnectWebSocket", &NetworkConnectWebSocketSingleton::ConnectWebSocketField);
    registry.Register<UserDataUpdateManager>("UserDataUpdateManager", engine::PhaseNone);
}
