#pragma once
// The scene's access point to the game-server connection and the network manager, and the home of the
// application's data folder path that the transport's local files live in. When it is created it hands the
// manager the connection and the way to the current player state.

#include <optional>
#include <string>

#include "foundation/SceneSingleton.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Object.h"

class NetworkManager;

class NetworkConnectWebSocketSingleton : public SceneSingleton<NetworkConnectWebSocketSingleton> {
public:
    // Set in the scene.
    engine::Ref<::NetworkManager> NetworkManagerField;
    engine::Ref<::ConnectWebSocket> ConnectWebSocketField;

    // The application's data folder; set when the singleton is created, none after a reset.
    static inline std::optional<std::string> PersistentPath;

    // The two components of the current instance; empty without one.
    static engine::Ref<::NetworkManager> NetworkManager();
    static ::ConnectWebSocket* ConnectWebSocket();
    // The connection a component was given, else the current instance's.
    static ::ConnectWebSocket* ConnectWebSocketOr(const engine::Ref<::ConnectWebSocket>& given);

    static void ResetStaticFields();

protected:
    void OnCreate() override;
};
