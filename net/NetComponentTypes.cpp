/*
 * Describes the network components to the engine by name, together with the fields that scene data
 * may fill in. Each Register call returns the component's record, and the AddField calls after it
 * attach member pointers to that record. The phase decides whether the component takes part in the
 * per-frame update.
 */
#include "net/NetComponentTypes.h"

#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/PlatformAsync.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/ComponentFields.h"

void RegisterNetComponentTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    auto& socket = registry.Register<ConnectWebSocket>("ConnectWebSocket", engine::PhaseUpdate);
    // The text is the name scene data uses and the pointer is the member it fills. Renaming the
    // member is harmless to stored scenes; changing the text is not.
    engine::AddField(socket, "ConnectTimeLimit", &ConnectWebSocket::ConnectTimeLimit);
    auto& singleton =
        registry.Register<NetworkConnectWebSocketSingleton>("NetworkConnectWebSocketSingleton", engine::PhaseNone);
    // Here the two differ: the stored name is the plain class name, while the member has the
    // suffix Field.
    engine::AddField(singleton, "ConnectWebSocket", &NetworkConnectWebSocketSingleton::ConnectWebSocketField);
    engine::AddField(singleton, "NetworkManager", &NetworkConnectWebSocketSingleton::NetworkManagerField);
    // Needs the update phase because its silence check and its detection of the game entry run
    // from OnUpdate.
    auto& manager = registry.Register<NetworkManager>("NetworkManager", engine::PhaseUpdate);
    engine::AddField(manager, "ReConnectAfterDisconnect", &NetworkManager::ReConnectAfterDisconnect);
    engine::AddField(manager, "HeartBeatInterval", &NetworkManager::HeartBeatInterval);
    engine::AddField(manager, "NetWorkEnvironmentNoticeTime", &NetworkManager::NetWorkEnvironmentNoticeTime);
    engine::AddField(manager, "NetWorkSuspendTime", &NetworkManager::NetWorkSuspendTime);
    engine::AddField(manager, "UsedForAi", &NetworkManager::UsedForAi);
    registry.Register<UserDataUpdateManager>("UserDataUpdateManager", engine::PhaseNone);
    // Hands the native side's queued messages to CallCSharp each frame.
    registry.Register<PlatformAsync>("PlatformAsync", engine::PhaseUpdate);
    auto& login = registry.Register<LoginManager>("LoginManager", engine::PhaseNone);
    engine::AddField(login, "ConnectWebSocket", &LoginManager::ConnectWebSocketField);
    auto& listener = registry.Register<ServerPushMessageListener>("ServerPushMessageListener", engine::PhaseNone);
    engine::AddField(listener, "ConnectWebSocket", &ServerPushMessageListener::ConnectWebSocketField);
    // Four separate name lists, one for each family of pushed commands the listener follows: user,
    // chat, alliance and common.
    engine::AddField(listener, "ListenUserCommandNames", &ServerPushMessageListener::ListenUserCommandNames);
    engine::AddField(listener, "ListenChatCommandNames", &ServerPushMessageListener::ListenChatCommandNames);
    engine::AddField(listener, "ListenAllianceCommandNames", &ServerPushMessageListener::ListenAllianceCommandNames);
    engine::AddField(listener, "ListenCommonCommandNames", &ServerPushMessageListener::ListenCommonCommandNames);
}
