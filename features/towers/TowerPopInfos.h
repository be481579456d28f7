#pragma once
// The forced pop-up kinds of the battle event modes: the challenge-battle notice and an event tower.

#include <string>

#include "ui/forcepopup/ScreenPopInfo.h"

class ChallengeBattlePopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ChallengeBattleNoticePopupView";
    ChallengeBattlePopInfo();
};

class EventTowerPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "EventTowerPopupView";
    explicit EventTowerPopInfo(std::string eventTowerId);

protected:
    // An EventTowerPopupViewIps of the tower.
    std::any ScreenParam() const override;

private:
    std::string _eventTowerId;
};

// Adds the kinds above to ForcePopupKinds under their class names.
void RegisterTowerPopupKinds();
