#include "features/shop/ads/AdsManager.h"

#include "foundation/StaticResetRegistry.h"

void AdsManager::ResetStaticFields() {
    IsAdReady = false;
    OnAdLoadSuccess.Clear();
}

void RegisterAdsManager() { StaticResetRegistry::Add("AdsManager", &AdsManager::ResetStaticFields); }
