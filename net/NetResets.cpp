#include "net/NetResets.h"

#include "foundation/StaticResetRegistry.h"
#include "net/AbstractAllianceCommand.h"
#include "net/AbstractChatCommand.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/ChannelAccountManager.h"
#include "net/ChargeManagerEvents.h"
#include "net/CommonData.h"
#include "net/Data.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"

void RegisterNetResets() {
    StaticResetRegistry::Add("Data", &Data::ResetStaticFields);
    StaticResetRegistry::Add("AbstractCommand", &AbstractCommand::ResetStaticFields);
    StaticResetRegistry::Add("AbstractUserCommand", &AbstractUserCommand::ResetStaticFields);
    StaticResetRegistry::Add("AbstractAllianceCommand", &AbstractAllianceCommand::ResetStaticFields);
    StaticResetRegistry::Add("AbstractChatCommand", &AbstractChatCommand::ResetStaticFields);
    StaticResetRegistry::Add("UserDataUpdateManager", &UserDataUpdateManager::ResetStaticFields);
    StaticResetRegistry::Add("LoginManager", &LoginManager::ResetStaticFields);
    StaticResetRegistry::Add("NetworkManager", &NetworkManager::ResetStaticFields);
    StaticResetRegistry::Add("PlatformAsync", &PlatformAsync::ResetStaticFields);
    StaticResetRegistry::Add("ChannelAccountManager", &ChannelAccountManager::ResetStaticFields);
    StaticResetRegistry::Add("CommonData", &CommonData::ResetStaticFields);
    StaticResetRegistry::Add("ConnectWebSocket", &ConnectWebSocket::ResetStaticFields);
    // The connection settings stay: they hold the configured key, which a soft reload keeps.
    StaticResetRegistry::Add("NetworkConnectWebSocketSingleton", &NetworkConnectWebSocketSingleton::ResetStaticFields);
    // The purchase manager's events; the purchase manager clears them in its own reset once it exists.
    StaticResetRegistry::Add("ChargeManager", &ChargeManagerEvents::ResetStaticFields);
}
