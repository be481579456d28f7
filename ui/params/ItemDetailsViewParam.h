#pragma once
// The parameter of the item-details pop-ups ("NormalItemDetailsView", "FightItemDetailsView"): the item shop
// category and the shop item to show.

#include <string>
#include <utility>

#include "gamedata/records/shop/GdsShopItem.h"
#include "ui/params/ParamRecord.h"

struct ItemDetailsViewParam : ParamRecord {
    ShopItemType Type = ShopItemType::Resources;
    std::string Data;  // the shop item id

    ItemDetailsViewParam(ShopItemType type, std::string data) : Type(type), Data(std::move(data)) {}
};
