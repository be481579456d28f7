/*
 * Registers the three component types and the purchase pop-up, then fills the HUD's entry and red
 * point slots and the mall's red point hook, so both screens reach the page through function
 * slots.
 */
#include "features/hud/HudView.h"
#include "features/shop/gemdeal/GemDealDetailView.h"
#include "features/shop/gemdeal/GemDealPage.h"
#include "features/shop/gemdeal/GemDealRegistration.h"
#include "features/shop/mall/MallView.h"

void RegisterGemDealScreens() {
    GemDealItem::RegisterType();
    GemDealHudEntry::RegisterType();
    GemDealPage::RegisterType();
    GemDealDetailView::Register();
    HudView::Slots.GemDealHudEntryShow = [](HudView& hud) {
        GemDealPage::GemDealHudEntryShow(hud.GemDealContent.Get());
    };
    HudView::Slots.GemDealRedPointNumber = &GemDealPage::GemDealRedPointNumber;
    MallView::GemDealRedPointNumber = &GemDealPage::GemDealRedPointNumber;
}
