#pragma once
// The forced pop-up kinds of the arenas: the ranked-arena season and the tournament announcements. Each stores,
// when it opens, the fight start time it announced, so the rules do not announce that season again.

#include "ui/forcepopup/ScreenPopInfo.h"

class RankArenaPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "RankingArenaPopupView";
    // The per-player stored mark: the announced RankArenaFightStartTime as decimal text.
    static constexpr const char* PoppedKey = "-RankArenaPopped";
    RankArenaPopInfo();
    void DoPop(PopCallback callback) override;
};

class TournamentPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "TournamentPopupView";
    // The per-player stored mark: the announced TournamentFightStartTime as decimal text.
    static constexpr const char* PoppedKey = "-TournamentPopped";
    TournamentPopInfo();
    void DoPop(PopCallback callback) override;
};

// Adds the kinds above to ForcePopupKinds under their class names.
void RegisterArenaPopupKinds();
