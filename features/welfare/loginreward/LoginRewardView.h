#pragma once
// The login-reward screen's static events: every reward collected, and the first-day newbie reward collected.
// The screen itself is not built yet; the HUD listens to both.

#include "base/Event.h"

class LoginRewardView {
public:
    static inline Event<> LoginRewardAllCollect;
    static inline Event<> FirstRewardCollect;
    static void ResetStaticFields() {
        LoginRewardAllCollect.Clear();
        FirstRewardCollect.Clear();
    }
};
