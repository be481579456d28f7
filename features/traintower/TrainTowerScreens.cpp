/*
 * Registers the tower's screens and components in a single call that can be repeated without
 * registering them twice.
 */
#include "features/traintower/TrainTowerScreens.h"

#include "features/traintower/TrainTowerDetailView.h"
#include "features/traintower/TrainTowerRecordRewardPopup.h"
#include "features/traintower/TrainTowerResultView.h"
#include "features/traintower/TrainTowerWidgets.h"
#include "features/traintower/TrainTowerYieldPopups.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterTrainTowerScreens() {
    // The detail screen stands for the whole set: once it is found, none of the types below is
    // registered again.
    if (engine::ComponentRegistry::Instance().Find(TrainTowerDetailView::Name)) return;
    TrainTowerCollectYieldPopup::Register();
    TrainTowerQuickCollectPopup::Register();
    TrainTowerDetailView::Register();
    TrainTowerResultView::Register();
    TrainTowerRecordRewardPopup::Register();
    TrainTowerRecordPopupItem::RegisterType();
    TrainTowerWinRulesWidget::RegisterType();
    UiMonsterView::RegisterType();
    TrainTowerRankingWidget::RegisterType();
}
