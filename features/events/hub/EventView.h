#pragma once
// The event hub screen's static event: the newbie event's first-day reward collected. The screen itself is not
// built yet; the HUD listens to it.

#include "base/Event.h"

class EventView {
public:
    static inline Event<> CollectNewbieFirstDayReward;
    static void ResetStaticFields() { CollectNewbieFirstDayReward.Clear(); }
};
