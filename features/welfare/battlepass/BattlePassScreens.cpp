/*
 * Makes the battle pass types known by name and hands the functions that clear their static events
 * to the reset registry.
 */
#include "features/welfare/battlepass/BattlePassScreens.h"

#include "features/welfare/battlepass/BattlePassPurchaseViews.h"
#include "features/welfare/battlepass/BattlePassShowView.h"
#include "features/welfare/battlepass/BattlePassView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterBattlePassScreens() {
    BattlePassShowView::RegisterType();  // with the reward track, its level card and the task pages
    BattlePassRulePopupView::RegisterType();
    GetHighBattlePassView::RegisterType();
    BattlePassUpgradePopupView::RegisterType();
    GainBattlePassLevelView::RegisterType();
    BattlePassHudButton::RegisterType();
    ContentABattlePassPopView::RegisterType();
    // Static events outlive any single screen, so a class that owns one is listed here with its
    // clearing function; for BattlePassUpgradePopupView that event is BattlePassGetHigh.
    StaticResetRegistry::Add("BattlePassView", &BattlePassView::ResetStaticFields);
    StaticResetRegistry::Add("BattlePassUpgradePopupView", &BattlePassUpgradePopupView::ResetStaticFields);
    StaticResetRegistry::Add("BattlePassPopView", &BattlePassPopView::ResetStaticFields);
}
