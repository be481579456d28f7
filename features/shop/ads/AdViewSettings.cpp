/*
 * Looks up, for one slot kind, the player's own record and the settings row; either lookup gives
 * null when its source is not loaded.
 */
#include "features/shop/ads/AdViewSettings.h"

#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

std::string AdKindKey(AdViewTypeEnum kind) { return std::to_string(static_cast<int32_t>(kind)); }

const AdView* PlayerAdView(AdViewTypeEnum kind) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user && user->AdViewDic ? user->AdViewDic->get(AdKindKey(kind)) : nullptr;
}

const GdsAdViewSetting* FirstAdViewSetting(AdViewTypeEnum kind) {
    if (!GdsManager::IdAdViewSettingDictionary) return nullptr;
    // Table order decides between several rows of one kind; empty rows are skipped.
    for (auto [id, setting] : *GdsManager::IdAdViewSettingDictionary)
        if (setting && setting->AdType == kind) return setting;
    return nullptr;
}
