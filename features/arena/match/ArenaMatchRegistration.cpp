#include "features/arena/match/ArenaMatchRegistration.h"

#include "features/arena/match/ArenaMatchOpponentPopView.h"
#include "features/arena/match/ArenaPlayerBriefInfoItem.h"
#include "features/arena/match/RankArenaSearchView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterArenaMatch() {
    ArenaMatchOpponentPopView::Register();
    ArenaPlayerBriefInfoItem::RegisterType();
    RankArenaSearchView::Register();
    StaticResetRegistry::Add("ArenaPlayerBriefInfoItem", &ArenaPlayerBriefInfoItem::ResetStaticFields);
}
