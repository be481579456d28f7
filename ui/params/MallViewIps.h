#pragma once
// The store screen's parameter: the page it opens on.

#include <cstdint>

#include "gamedata/records/shop/GdsShopItem.h"
#include "ui/params/ParamRecord.h"

enum class MallPage : int32_t { Null = -1, Charge = 0, GemDeal = 1, CyclePackage = 2, ShopItemPage = 3 };

struct MallViewIps : ParamRecord {
    ::MallPage MallPage = ::MallPage::Null;
    // The item list shown on the item page.
    ::ShopItemType ShopItemType = ::ShopItemType::Resources;

    MallViewIps() = default;
    explicit MallViewIps(::MallPage mallPage) : MallPage(mallPage) {}
};
