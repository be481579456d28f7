/*
 * Makes the ranked arena's views known to the UI registry by calling the static Register of each
 * in turn; it keeps no state of its own.
 */
#include "features/arena/ranked/ArenaRankedRegistration.h"

#include "features/arena/DefenderFormationSettingMainView.h"
#include "features/arena/ranked/RankArenaBuyFightTimesPopupView.h"
#include "features/arena/ranked/RankArenaMissionPopupView.h"
#include "features/arena/ranked/RankArenaNoticeViews.h"
#include "features/arena/ranked/RankArenaRankPopupView.h"
#include "features/arena/ranked/RankArenaRecordsPopupView.h"
#include "features/arena/ranked/RankArenaResultChangeScoreView.h"
#include "features/arena/ranked/RankArenaResultView.h"
#include "features/arena/ranked/RankArenaRulePopupView.h"
#include "features/arena/ranked/RankArenaScoreChangePopupView.h"
#include "features/arena/ranked/RankArenaSeasonInheritPopupView.h"
#include "features/arena/ranked/RankArenaView.h"

void RegisterArenaRanked() {
    RankArenaResultView::Register();
    RankArenaScoreChangePopupView::Register();
    RankArenaResultChangeScoreView::Register();
    RankArenaSeasonInheritPopupView::Register();
    RankArenaBuyFightTimesPopupView::Register();
    RankArenaMissionPopupView::Register();
    RankArenaRecordsPopupView::Register();
    RankArenaView::Register();
    // This view and RankArenaNoticeTeamPowerView have no header of their own name above; their
    // declarations come in through the other includes.
    RankingArenaPopupView::Register();
    RankArenaNoticeTeamPowerView::Register();
    RankArenaRankPopupView::Register();
    RankArenaRulePopupView::Register();
    // This view lives in features/arena rather than in the ranked folder, but is registered
    // together with the ranked views.
    DefenderFormationSettingMainView::Register();
}
