#pragma once
// Registers the ad tower pop-up's screen type and the ad tower icon's component type.

void RegisterAdsScreens();
