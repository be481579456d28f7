/*
 * Registers the leaderboard screens through Register and their row types through RegisterType,
 * then adds the resets of the row templates. Three of the four row types have a reset entered
 * here; LeaderBoardItemCardView has none.
 */
#include "features/ranking/RankingScreens.h"

#include "features/ranking/FirstPlayersAchievedView.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "features/ranking/LeaderBoardRewardsItemCardView.h"
#include "features/ranking/LeaderBoardRewardsPopupView.h"
#include "features/ranking/LeaderBoardRewardsTopItemView.h"
#include "features/ranking/LeaderBoardView.h"
#include "features/ranking/RankingListItemView.h"
#include "features/ranking/RankingView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterRankingScreens() {
    RankingView::Register();
    LeaderBoardView::Register();
    LeaderBoardRewardsPopupView::Register();
    FirstPlayersAchievedView::Register();
    // Rows are registered as plain component types, without the screen registration used above.
    RankingListItemView::RegisterType();
    LeaderBoardItemCardView::RegisterType();
    LeaderBoardRewardsItemCardView::RegisterType();
    LeaderBoardRewardsTopItemView::RegisterType();
    // The rows' cached templates go with the soft reload.
    StaticResetRegistry::Add("RankingListItemView", &RankingListItemView::ResetStaticFields);
    // A row type that starts to cache its template needs an entry like these, or its static
    // pointer would survive the reload.
    StaticResetRegistry::Add("LeaderBoardRewardsItemCardView", &LeaderBoardRewardsItemCardView::ResetStaticFields);
    StaticResetRegistry::Add("LeaderBoardRewardsTopItemView", &LeaderBoardRewardsTopItemView::ResetStaticFields);
}
