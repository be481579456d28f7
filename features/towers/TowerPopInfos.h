#pragma once
// The forced pop-up kinds of the battle event modes: the challenge-battle notice, a challenge-event
// announcement and an event tower.

#include <string>

#include "ui/forcepopup/ScreenPopInfo.h"

class ChallengeBattlePopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ChallengeBattleNoticePopupView";
    ChallengeBattlePopInfo();
};

class ChallengeEventPreViewPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ChallengeEventPreviewPopup";
    explicit ChallengeEventPreViewPopInfo(std::string challengeEventId);

protected:
    std::any ScreenParam() const override { return _challengeEventId; }

private:
    std::string _challengeEventId;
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
