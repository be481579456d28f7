/*
 * Hands the two ad tower types to their own registration functions.
 */
#include "features/shop/ads/AdsScreens.h"

#include "features/shop/ads/AdsShufflingPanel.h"
#include "features/shop/ads/AdsTowerPopupView.h"

void RegisterAdsScreens() {
    AdsTowerPopupView::Register();
    AdsShufflingPanel::RegisterType();
}
