/*
 * Wires the scene's network components together on creation and answers static lookups through the
 * current instance. The lookups give an empty result when there is no instance, so callers must
 * check for it.
 */
#include "net/connection/NetworkConnectWebSocketSingleton.h"

#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"

engine::Ref<::NetworkManager> NetworkConnectWebSocketSingleton::NetworkManager() {
    auto* instance = Instance();
    return instance ? instance->NetworkManagerField : engine::Ref<::NetworkManager>{};
}

::ConnectWebSocket* NetworkConnectWebSocketSingleton::ConnectWebSocket() {
    auto* instance = Instance();
    return instance ? instance->ConnectWebSocketField.Get() : nullptr;
}

::ConnectWebSocket* NetworkConnectWebSocketSingleton::ConnectWebSocketOr(const engine::Ref<::ConnectWebSocket>& given) {
    if (::ConnectWebSocket* connection = given.Get()) return connection;
    return ConnectWebSocket();
}

void NetworkConnectWebSocketSingleton::ResetStaticFields() { PersistentPath.reset(); }

void NetworkConnectWebSocketSingleton::OnCreate() {
    // Without an engine the path keeps its earlier value.
    if (engine::Engine* engine = GetEngine()) PersistentPath = engine->GetFiles().DataPath().string();
    if (::NetworkManager* manager = NetworkManagerField.Get()) {
        // The static is read on each call, so the manager sees the player state current at that
        // moment, not the one at creation.
        manager->GetUserDataFunc = [] { return UserDataUpdateManager::UserDataInstance; };
        manager->SetConnectWebSocket(ConnectWebSocketField.Get());
    }
}
