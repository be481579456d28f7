#pragma once
// The model of one goods card of an exchange shop: what the slot gives, its price in one currency with the
// amount of it held, the exchanges left in the slot and the number of exchanges chosen.

#include <cstdint>
#include <memory>
#include <string>

#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/units/GdsItem.h"
#include "ui/framework/ModelViewBase.h"

class Yield;

// The slot a card shows: the shop, the slot index and the shop item sold there.
struct ExchangeShopSlot {
    std::string ShopId;
    int32_t Index = 0;
    std::string ShopItemId;

    bool operator==(const ExchangeShopSlot&) const = default;
};

class ExchangeShopItemModelView : public ModelViewBase {
public:
    const ExchangeShopSlot& Id() const { return _id; }
    // Always announces a change.
    void SetId(ExchangeShopSlot id);

    std::string ShowName;
    std::string IconPath;
    std::string ItemUsedDesc;
    // The goods are shown as a goods list (they hold no common item).
    bool IsUiYield = false;
    std::shared_ptr<::Yield> Yield;
    // The goods are one item.
    bool IsItem = false;
    std::string ItemId;
    GdsEnumItemType ItemType = GdsEnumItemType::BattleItem;
    // The amount one exchange gives.
    int32_t CanGetNum = 0;
    // The price of one exchange.
    int32_t UnitPrice = 0;
    // The price item's icon and name; empty for a resource price.
    std::string UseGoodsIconPath;
    std::string UseItemDisplayName;
    // The price resource; None for an item price.
    PlayerResourceEnum ResourceType = PlayerResourceEnum::None;
    int64_t UseItemAllNum = 0;
    int32_t CanShopTimes = 0;
    std::string DiscountDisplay;

    int32_t ExchangeNum() const { return _exchangeNum; }
    // No notice.
    void SetExchangeNum(int32_t n) { _exchangeNum = n; }
    // One more while the count is below the exchanges left (announced); nothing at the limit.
    void AddExchangeNum();
    // One fewer down to 1 (announced).
    void ReduceExchangeNum();
    // The price of the count chosen, wide so a large count does not wrap.
    int64_t TotalPrice() const { return static_cast<int64_t>(UnitPrice) * _exchangeNum; }

    bool DataReady() const override { return !_id.ShopItemId.empty(); }
    void UpdateInternalData() override;

private:
    ExchangeShopSlot _id;
    int32_t _exchangeNum = 1;
};
