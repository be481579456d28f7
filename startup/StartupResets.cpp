/*
 * Enters the static reset functions of the listed start-up classes into StaticResetRegistry, each
 * under its class name. Registering takes the address of each function and resets nothing by
 * itself; a class's state is cleared when its function is later run. A class left out of this list
 * is not reached through these entries, so its static fields keep their old values unless
 * something else clears them.
 */
#include "startup/StartupResets.h"

#include "foundation/StaticResetRegistry.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/GameController.h"
#include "startup/boot/SceneController.h"
#include "startup/loading/AssetCatalogueInitLoadingItem.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/GdsLoadingItem.h"
#include "startup/loading/I18NLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"
#include "startup/loading/LoginLoadingItem.h"
#include "startup/loading/OtpTablesLoadingItem.h"
#include "startup/loading/PrepareEnterGameBaseAssetsLoadingItem.h"
#include "startup/loading/SdkInitLoadingItem.h"
#include "startup/loading/VersionCheckLoadingItem.h"
#include "startup/reload/RegularCheckNewBundles.h"
#include "startup/reload/ReloadForLongTimeNotOperate.h"
#include "startup/reload/ReloadForLongTimeNotOperatePromptLoadingItem.h"

void RegisterStartupResets() {
    // This function does more than blank some fields: it first unloads the handles bound to
    // owners, then drops the asset tables and the content address list.
    StaticResetRegistry::Add("AssetBundleManager", &AssetBundleManager::ResetStaticFields);
    StaticResetRegistry::Add("GameController", &GameController::ResetStaticFields);
    StaticResetRegistry::Add("SceneController", &SceneController::ResetStaticFields);
    StaticResetRegistry::Add("LoadingItemBase", &LoadingItemBase::ResetStaticFields);
    StaticResetRegistry::Add("ConnectLoadingItem", &ConnectLoadingItem::ResetStaticFields);
    StaticResetRegistry::Add("AssetCatalogueInitLoadingItem", &AssetCatalogueInitLoadingItem::ResetStaticFields);
    StaticResetRegistry::Add("I18NLoadingItem", &I18NLoadingItem::ResetStaticFields);
    StaticResetRegistry::Add("GdsLoadingItem", &GdsLoadingItem::ResetStaticFields);
    // The name is a hand-written text that the compiler does not compare with the class, so
    // renaming a class means changing both arguments.
    StaticResetRegistry::Add("ReloadForLongTimeNotOperatePromptLoadingItem",
                             &ReloadForLongTimeNotOperatePromptLoadingItem::ResetStaticFields);
    StaticResetRegistry::Add("ReloadForLongTimeNotOperate", &ReloadForLongTimeNotOperate::ResetStaticFields);
    StaticResetRegistry::Add("OtpTablesLoadingItem", &OtpTablesLoadingItem::ResetStaticFields);
    StaticResetRegistry::Add("LoginLoadingItem", &LoginLoadingItem::ResetStaticFields);
    StaticResetRegistry::Add("VersionCheckLoadingItem", &VersionCheckLoadingItem::ResetStaticFields);
    StaticResetRegistry::Add("PrepareEnterGameBaseAssetsLoadingItem",
                             &PrepareEnterGameBaseAssetsLoadingItem::ResetStaticFields);
    StaticResetRegistry::Add("SdkInitLoadingItem", &SdkInitLoadingItem::ResetStaticFields);
    StaticResetRegistry::Add("RegularCheckNewBundles", &RegularCheckNewBundles::ResetStaticFields);
}
