#include "features/arena/ranked/ArenaRankedRegistration.h"

#include "features/arena/ranked/RankArenaBuyFightTimesPopupView.h"
#include "features/arena/ranked/RankArenaMissionPopupView.h"
#include "features/arena/ranked/RankArenaRecordsPopupView.h"
#include "features/arena/ranked/RankArenaResultView.h"
#include "features/arena/ranked/RankArenaScoreChangePopupView.h"
#include "features/arena/ranked/RankArenaSeasonInheritPopupView.h"

void RegisterArenaRanked() {
    RankArenaResultView::Register();
    RankArenaScoreChangePopupView::Register();
    RankArenaSeasonInheritPopupView::Register();
    RankArenaBuyFightTimesPopupView::Register();
    RankArenaMissionPopupView::Register();
    RankArenaRecordsPopupView::Register();
}
