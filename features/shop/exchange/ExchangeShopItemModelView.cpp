/*
 * Works out what one slot of an exchange shop displays and keeps the count chosen for the
 * exchange. UpdateInternalData starts from the slot's shop item and fills in the goods, then the
 * price with the amount the player holds, and last the exchanges left. That last number is the
 * upper bound for AddExchangeNum, so the count depends on the player's data being read first.
 */
#include "features/shop/exchange/ExchangeShopItemModelView.h"

#include <utility>

#include "features/shop/exchange/ExchangeShopCommands.h"
#include "foundation/I18N.h"
#include "gamedata/records/shop/GdsShopItem.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/OutputData.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

void ExchangeShopItemModelView::SetId(ExchangeShopSlot id) { SetValue(_id, std::move(id), true); }

void ExchangeShopItemModelView::AddExchangeNum() {
    // Below the exchanges left rather than different from them, so a hold with none left, or after a reply
    // lowered them, stops there.
    if (_exchangeNum >= CanShopTimes) return;
    ++_exchangeNum;
    InvokeDataChangeEvent();
}

void ExchangeShopItemModelView::ReduceExchangeNum() {
    // The count steps down no further than 1: from 2 it goes to 1 and announces the change, at 1
    // nothing happens.
    if (_exchangeNum == 1) return;
    --_exchangeNum;
    InvokeDataChangeEvent();
}

void ExchangeShopItemModelView::UpdateInternalData() {
    // Cleared first because the branches below set at most one of them, and the slot shown before
    // may have set the other.
    IsUiYield = false;
    IsItem = false;
    const GdsShopItem* item = OptionalRecord(GdsManager::IdShopItemDictionary, _id.ShopItemId);
    if (!item) return;
    const OutputData* goods = item->OutputData.get();
    // The first common item stands for the goods; a yield is considered only when there is none.
    const CommonItemOutputData* first =
        goods && !goods->CommonItemList.empty() ? goods->CommonItemList.front().get() : nullptr;
    ShowName = I18N::GetString(item->ShowName);
    ItemUsedDesc = I18N::GetString(item->Description);
    if (!first) {
        if (goods && goods->MYield) {
            Yield = goods->MYield;
            IsUiYield = true;
            // The number shown comes from the yield's first entry, or is 0 when that is missing.
            CanGetNum = !Yield->Items.empty() && Yield->Items.front() ? Yield->Items.front()->Value : 0;
        }
        IconPath = item->IconPath;
    } else {
        ItemId = first->ItemId;
        const GdsItem* goodsItem = OptionalRecord(GdsManager::IdItemDictionary, ItemId);
        IconPath = goodsItem ? goodsItem->IconPath : std::string();
        ItemType = goodsItem ? goodsItem->Type : GdsEnumItemType::BattleItem;
        IsItem = true;
        CanGetNum = first->ItemNumber;
    }
    DiscountDisplay = item->DiscountDisplay;

    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const Cost* price = item->InputData.get();
    // A price in items takes precedence: the resource list is looked at only when there is no item
    // cost.
    const bool byItem = price && price->CostItemList && !price->CostItemList->empty();
    // Reset before either branch, so a resource price does not keep the icon and name of an item
    // price shown earlier.
    UseGoodsIconPath.clear();
    UseItemDisplayName.clear();
    ResourceType = PlayerResourceEnum::None;
    UnitPrice = 0;
    UseItemAllNum = 0;
    if (byItem) {
        const ItemNumberGroup& entry = price->CostItemList->front();
        UnitPrice = entry.ItemNumber;
        if (const GdsItem* currency = OptionalRecord(GdsManager::IdItemDictionary, entry.ItemId)) {
            UseGoodsIconPath = currency->IconPath;
            UseItemDisplayName = I18N::GetString(currency->DisplayName);
        }
        UseItemAllNum = user ? user->GetItemCountByItemId(entry.ItemId) : 0;
    } else if (price && price->CostResourceList && !price->CostResourceList->empty()) {
        const ResourceNumberGroup& entry = price->CostResourceList->front();
        UnitPrice = entry.ResourceNumber;
        ResourceType = entry.ResourceType;
        UseItemAllNum = user ? user->GetResourceCountByResourceType(entry.ResourceType) : 0;
    }
    CanShopTimes = user ? ExchangeShop::ExchangesLeft(*user, _id.ShopId, _id.Index) : 0;
}
