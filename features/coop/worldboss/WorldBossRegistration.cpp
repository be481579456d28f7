/*
 * Registers the world boss screens in one call, together with the reward row, which the self
 * reward list looks up on its items by component type.
 */
#include "features/coop/worldboss/WorldBossRegistration.h"

#include "features/coop/worldboss/WorldBossAttackResultView.h"
#include "features/coop/worldboss/WorldBossPopView.h"
#include "features/coop/worldboss/WorldBossRewardViews.h"
#include "features/coop/worldboss/WorldBossView.h"

void RegisterWorldBossViews() {
    WorldBossView::RegisterType();
    WorldBossAttackResultView::RegisterType();
    WorldBossPopView::RegisterType();
    WorldBossSelfRewardsView::RegisterType();
    WorldBossRewardItem::RegisterType();
    WorldBossRankingRewardInfoView::RegisterType();
}
