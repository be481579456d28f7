#pragma once
// The sign-in screen's static event: the newbie sign-in's first-day reward collected. The screen itself is not
// built yet; the HUD listens to it.

#include "base/Event.h"

class SignView {
public:
    static inline Event<> CollectNewbieFirstDayReward;
    static void ResetStaticFields() { CollectNewbieFirstDayReward.Clear(); }
};
