#pragma once
// The sign-in page's static events: the newbie sign-in's first-day reward collected (the HUD listens), and the
// page asking the event hub that hosts it to close (the hub listens while enabled). The page itself is not
// built yet.

#include "base/Event.h"

class SignView {
public:
    static inline Event<> CollectNewbieFirstDayReward;
    static inline Event<> CloseEventView;
    static void ResetStaticFields() {
        CollectNewbieFirstDayReward.Clear();
        CloseEventView.Clear();
    }
};
