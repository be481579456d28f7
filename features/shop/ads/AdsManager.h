#pragma once
// The rewarded advertisement state the city reads: whether an advertisement is loaded, and the notice raised
// when one has loaded.

#include "base/Event.h"

class AdsManager {
public:
    // A rewarded advertisement is loaded and can be shown.
    static inline bool IsAdReady = false;
    // Raised after a rewarded advertisement has loaded, once IsAdReady is true.
    static inline Event<> OnAdLoadSuccess;

    static void ResetStaticFields();
};

// The state's static reset.
void RegisterAdsManager();
