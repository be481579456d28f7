/*
 * Passes the store's static reset function to the registry by name.
 */
#include "gamedata/store/StoreResets.h"

#include "foundation/StaticResetRegistry.h"
#include "gamedata/store/GdsManager.h"

void RegisterStoreResets() { StaticResetRegistry::Add("GdsManager", &GdsManager::ResetStaticFields); }
