#pragma once
// The forced pop-up kind of the challenge-battle notice: order 1, an event preview shown in the City, opening
// "ChallengeBattleNoticePopupView" without a parameter.

#include "ui/forcepopup/ScreenPopInfo.h"

class ChallengeBattlePopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ChallengeBattleNoticePopupView";
    ChallengeBattlePopInfo();
};
