#include "startup/StartupResets.h"

#include "foundation/StaticResetRegistry.h"
#include "startup/AssetBundleManager.h"

void RegisterStartupResets() { StaticResetRegistry::Add("AssetBundleManager", &AssetBundleManager::ResetStaticFields); }
