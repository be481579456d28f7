#pragma once
// The forced pop-up kind of the challenge-battle notice (the event tower's is in features/eventtower).

#include <string>

#include "ui/forcepopup/ScreenPopInfo.h"

class ChallengeBattlePopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ChallengeBattleNoticePopupView";
    ChallengeBattlePopInfo();
};

// Adds the kind above to ForcePopupKinds under its class name.
void RegisterTowerPopupKinds();
