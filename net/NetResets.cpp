#include "net/NetResets.h"

#include "foundation/StaticResetRegistry.h"
#include "net/AbstractAllianceCommand.h"
#include "net/CommonPersistentData.h"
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
    StaticResetRegistry::Add("AbstractCommand", &AbstractCommand::ResetStaticFields);
    StaticResetRegistry::Add("AbstractUserCommand", &AbstractUserCommand::ResetStaticFields);
    StaticResetRegistry::Add("AbstractAllianceCommand", &AbstractAllianceCommand::ResetStaticFields);
    StaticResetRegistry::Add("AbstractChatCommand", &AbstractChatCommand::ResetStaticFields);
    StaticResetRegistry::Add("UserDataUpdateManager", &UserDataUpdateManager::ResetStaticFields);
    StaticResetRegistry::Add("LoginManager", &LoginManager::ResetStaticFields);
    // Classes without a name on the reload's list reset with the nearest one that has: the native bridge with
    // the channel accounts, the mirrors' base with the shared mirror, the network manager with its singleton.
    StaticResetRegistry::Add("ChannelAccountManager", [] {
        ChannelAccountManager::ResetStaticFields();
        PlatformAsync::ResetStaticFields();
    });
    StaticResetRegistry::Add("CommonData", [] {
        CommonData::ResetStaticFields();
        Data::ResetStaticFields();
    });
    StaticResetRegistry::Add("ConnectWebSocket", &ConnectWebSocket::ResetStaticFields);
    // The connection settings stay: they hold the configured key, which a soft reload keeps.
    StaticResetRegistry::Add("NetworkConnectWebSocketSingleton", [] {
        NetworkConnectWebSocketSingleton::ResetStaticFields();
        NetworkManager::ResetStaticFields();
    });
    // The purchase manager's events; the purchase manager clears them in its own reset once it exists.
    StaticResetRegistry::Add("ChargeManager", &ChargeManagerEvents::ResetStaticFields);
    StaticResetRegistry::Add("CommonPersistentData", &CommonPersistentData::ResetStaticFields);
}
