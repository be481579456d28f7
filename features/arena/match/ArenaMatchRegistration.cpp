/*
 * Registers the arena match screens and row components, and hands the static resets of the two row
 * types to the reset registry.
 */
#include "features/arena/match/ArenaMatchRegistration.h"

#include "features/arena/match/ArenaMatchOpponentPopView.h"
#include "features/arena/match/ArenaPlayerBriefInfoItem.h"
#include "features/arena/match/ArenaRecordItem.h"
#include "features/arena/match/ArenaRecordPopupView.h"
#include "features/arena/match/RankArenaSearchView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterArenaMatch() {
    ArenaMatchOpponentPopView::Register();
    ArenaPlayerBriefInfoItem::RegisterType();
    ArenaRecordPopupView::Register();
    ArenaRecordItem::RegisterType();
    RankArenaSearchView::Register();
    // The row classes keep static state that outlives their rows, such as the player row's click
    // event and cached template, so each needs a reset entry.
    StaticResetRegistry::Add("ArenaPlayerBriefInfoItem", &ArenaPlayerBriefInfoItem::ResetStaticFields);
    StaticResetRegistry::Add("ArenaRecordItem", &ArenaRecordItem::ResetStaticFields);
}
