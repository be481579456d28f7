// The item shop: its pages' item lists, the special price that rises with the purchases of an item up to its
// limit, and the store items whose first-purchase bonus is used up.

#include <algorithm>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsShopItem.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/SettingSections.h"
#include "gamedata/store/GdsManager.h"
#include "player/OfferRules.h"
#include "player/UserData.h"

namespace {

// Missing settings, a missing entry and an empty entry all come out as null, so the callers need a
// single test.
const SpecialPriceSpecifications* SpecialPrice(std::string_view itemId) {
    const ::GdsSetting* setting = offer_rules::OptionalSetting(&GdsManager::GdsSetting);
    if (!setting) return nullptr;
    const std::shared_ptr<SpecialPriceSpecifications>* found = setting->SpecialPriceItem.get(itemId);
    return found ? found->get() : nullptr;
}

}  // namespace

// The list for a type is built at the first request and served from _shopItemDic afterwards.
// Exchange items are left out.
const std::vector<std::string>& UserData::GetShopItemDic(ShopItemType type) {
    if (const std::vector<std::string>* cached = _shopItemDic.get(type)) return *cached;
    std::vector<const GdsShopItem*> items;
    if (GdsManager::IdShopItemDictionary)
        for (const auto& [id, item] : *GdsManager::IdShopItemDictionary)
            if (item && !item->IsExchangeItem && item->ItemType == type) items.push_back(item);
    // The sort is stable, so items with equal Order keep their table order.
    std::stable_sort(items.begin(), items.end(),
                     [](const GdsShopItem* a, const GdsShopItem* b) { return a->Order < b->Order; });
    std::vector<std::string> ids;
    ids.reserve(items.size());
    for (const GdsShopItem* item : items) ids.push_back(item->Id);
    return _shopItemDic.emplace(type, std::move(ids)).first->second;
}

bool UserData::IsSpecialProp(std::string_view itemId) const { return SpecialPrice(itemId) != nullptr; }

// Without a recorded purchase the price is BasicPrice; otherwise GetPrice derives it from the
// recorded count. An item without a special price throws, so ask IsSpecialProp first.
int32_t UserData::GetSpecialPropPrice(std::string_view itemId) const {
    const SpecialPriceSpecifications* price = SpecialPrice(itemId);
    if (!price) throw KeyNotFoundException("The shop item \"" + std::string(itemId) + "\" has no special price.");
    const int32_t* bought = ShopSpecialItemTimes ? ShopSpecialItemTimes->get(itemId) : nullptr;
    return bought ? price->GetPrice(*bought) : price->BasicPrice;
}

bool UserData::CanBuySpecialProp(std::string_view itemId) const {
    const SpecialPriceSpecifications* price = SpecialPrice(itemId);
    const int32_t* bought = ShopSpecialItemTimes ? ShopSpecialItemTimes->get(itemId) : nullptr;
    // An item with no recorded purchase passes without its price entry being consulted. Once a
    // count exists, the entry must be present and accept that count.
    return !bought || (price && price->CanBuy(*bought));
}

// Only raises the count. It neither charges the player nor tests the limit, so CanBuySpecialProp
// has to be asked beforehand.
void UserData::BuySpecialProp(std::string_view itemId) {
    if (!IsSpecialProp(itemId)) return;
    if (!ShopSpecialItemTimes) ShopSpecialItemTimes.emplace();
    int32_t& bought = (*ShopSpecialItemTimes)[std::string(itemId)];
    bought = base::WrapAdd(bought, int32_t{1});
}

void UserData::BuyFinishChargeItem(std::string_view skuId) {
    if (!ChargeSkuIds) ChargeSkuIds.emplace();
    // An entry that already exists keeps its value; only an unknown id is added, with false.
    if (!ChargeSkuIds->contains(skuId)) ChargeSkuIds->emplace(std::string(skuId), false);
}
