#pragma once
// The friend invitation's red point: whether an invitation reward waits, and the event raised when that
// changes. Computing the flag is not built yet; it reads false until then.

#include "base/Event.h"

class InviteRedPointManager {
public:
    static inline bool CanShowRedPoint = false;
    static inline Event<> RedPointStateEvent;
    static void ResetStaticFields() {
        CanShowRedPoint = false;
        RedPointStateEvent.Clear();
    }
};
