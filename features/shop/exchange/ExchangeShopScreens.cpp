/*
 * Makes the exchange shop views known to the engine's type registry, to the static reset and to
 * the HUD, which reaches its shop entries through a stored function instead of by type.
 */
#include "features/shop/exchange/ExchangeShopScreens.h"

#include "features/hud/HudView.h"
#include "features/shop/exchange/ContentAExchangeShopView.h"
#include "features/shop/exchange/ExchangeShopHudView.h"
#include "features/shop/exchange/ExchangeShopItemView.h"
#include "features/shop/exchange/ExchangeShopView.h"
#include "features/shop/exchange/ExchangeShopWidgets.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Node.h"

void RegisterExchangeShopScreens() {
    ExchangeShopItemView::RegisterType();
    ExchangeShopView::RegisterType();
    OwnShowItemView::RegisterType();
    GetItemInfo::RegisterType();
    ContentAExchangeShopView::RegisterType();
    ExchangeShopEntryView::RegisterType();
    ExchangeShopHudView::RegisterType();
    StaticResetRegistry::Add("ExchangeShopView", &ExchangeShopView::ResetStaticFields);
    StaticResetRegistry::Add("ExchangeShopEntryView", &ExchangeShopEntryView::ResetStaticFields);
    HudView::Slots.ExchangeShopHudView = [](HudView& hud) {
        // A HUD without such entries is left alone. The function captures nothing, so it can
        // outlive this call.
        if (auto* entries = hud.GetNode()->GetComponentInChildren<ExchangeShopHudView>()) entries->RefreshView();
    };
}
