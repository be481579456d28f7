#include "features/shop/ads/AdViewSettings.h"

#include "gamedata/store/GdsManager.h"

std::string AdKindKey(AdViewTypeEnum kind) { return std::to_string(static_cast<int32_t>(kind)); }

const GdsAdViewSetting* FirstAdViewSetting(AdViewTypeEnum kind) {
    if (!GdsManager::IdAdViewSettingDictionary) return nullptr;
    for (auto [id, setting] : *GdsManager::IdAdViewSettingDictionary)
        if (setting && setting->AdType == kind) return setting;
    return nullptr;
}
