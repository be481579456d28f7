#pragma once
// The sign-in day card's static event: raised with true when the collected day is the newbie sign-in's first
// day (the event hub keeps the flag and reports it when it closes). The card itself is not built yet.

#include "base/Event.h"

class SignItemView {
public:
    static inline Event<bool> IsFirstDayReward;
    static void ResetStaticFields() { IsFirstDayReward.Clear(); }
};
