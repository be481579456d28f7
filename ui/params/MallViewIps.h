/*
 * Tells the store which page and item list to open with, and turns the two into a short log text.
 */
#pragma once
// The store screen's parameter: the page it opens on.

#include <cstdint>
#include <string>

#include "gamedata/records/shop/GdsShopItem.h"
#include "ui/params/ParamRecord.h"

enum class MallPage : int32_t { Null = -1, Charge = 0, GemDeal = 1, CyclePackage = 2, ShopItemPage = 3 };

struct MallViewIps : ParamRecord {
    ::MallPage MallPage = ::MallPage::Null;
    // The item list shown on the item page.
    ::ShopItemType ShopItemType = ::ShopItemType::Resources;

    MallViewIps() = default;
    // Leaves ShopItemType at Resources; a caller that wants another list sets the field
    // afterwards.
    explicit MallViewIps(::MallPage mallPage) : MallPage(mallPage) {}

    // "<page>-<item type>", both by name.
    std::string ToViewDataLog() override {
        static constexpr const char* pages[] = {"Null", "Charge", "GemDeal", "CyclePackage", "ShopItemPage"};
        // Null is -1, so adding 1 maps the pages onto indices 0 to 4: CyclePackage, 2, reads
        // pages[3]. The array must keep the enum's order.
        const auto page = static_cast<int32_t>(MallPage) + 1;
        // A page without a name is logged as its number: 7 becomes 8, fails the range test and
        // prints "7".
        const std::string pageName = page >= 0 && page < 5 ? pages[page] : std::to_string(page - 1);
        const std::string typeName = ShopItemType == ::ShopItemType::Resources ? "Resources"
                                     : ShopItemType == ::ShopItemType::Battle  ? "Battle"
                                                                               : std::to_string(static_cast<int32_t>(ShopItemType));
        return pageName + "-" + typeName;
    }
};
