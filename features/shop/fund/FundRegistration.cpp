/*
 * Registers the component types of the fund page, its quest cards, the kingdom rewards screen, the
 * pop-up and the HUD entries in one call, and hands the rewards screen's static reset to the reset
 * registry.
 */
#include "features/shop/fund/FundRegistration.h"

#include "features/shop/fund/CollectFundRewardView.h"
#include "features/shop/fund/FundHudButtons.h"
#include "features/shop/fund/FundPopupView.h"
#include "features/shop/fund/FundView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterFundScreens() {
    FundView::RegisterType();
    FundQuestItemCard::RegisterType();
    CollectFundRewardView::RegisterType();
    FundPopupView::RegisterType();
    FundHudButton::RegisterType();
    TraceHudButton::RegisterType();
    // TraceHudButton::first lasts for the run, so it has no reset.
    StaticResetRegistry::Add("CollectFundRewardView", &CollectFundRewardView::ResetStaticFields);
}
