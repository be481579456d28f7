#include "net/NetResets.h"

#include "foundation/StaticResetRegistry.h"
#include "net/AbstractCommand.h"
#include "net/Data.h"
#include "net/UserDataUpdateManager.h"

void RegisterNetResets() {
    StaticResetRegistry::Add("Data", &Data::ResetStaticFields);
    StaticResetRegistry::Add("AbstractCommand", &AbstractCommand::ResetStaticFields);
    StaticResetRegistry::Add("UserDataUpdateManager", &UserDataUpdateManager::ResetStaticFields);
}
