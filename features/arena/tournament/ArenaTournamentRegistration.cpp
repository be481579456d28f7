/*
 * Registers the tournament's screens and pop-ups and the reward row's type, each through its own
 * static method. The row has RegisterType instead because it is a component, not a screen.
 */
#include "features/arena/tournament/ArenaTournamentRegistration.h"

#include "features/arena/tournament/TournamentRecordPopupView.h"
#include "features/arena/tournament/TournamentResultView.h"
#include "features/arena/tournament/TournamentRewardPopupView.h"
#include "features/arena/tournament/TournamentView.h"

void RegisterArenaTournament() {
    TournamentView::Register();
    TournamentPopupView::Register();
    TournamentResultView::Register();
    TournamentRecordPopupView::Register();
    TournamentRewardDisplayItem::RegisterType();
    TournamentRewardPopupView::Register();
}
