#pragma once
// The troop detail page's statics that the troop cards join.

#include "base/Event.h"

class TroopDetailPageView {
public:
    // Raised when the page changes a troop's lock; every enabled troop card refreshes.
    static inline Event<> TroopLockChange;
    static void ResetStaticFields() { TroopLockChange.Clear(); }
};
