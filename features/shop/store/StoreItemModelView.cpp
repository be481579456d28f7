/*
 * Works out what a store offer shows and costs from the offer id, the count chosen and the
 * signed-in player's data. UpdateInternalData looks the offer up in the shop table, fills in its
 * texts, then its price, then the resource amounts, and last compares the price with what the
 * player holds. BuyButtonClick looks the offer up again but compares against the UnitPrice left by
 * the last update, so an update has to come before a purchase.
 */
#include "features/shop/store/StoreItemModelView.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "base/Conversions.h"
#include "base/Wrapping.h"
#include "features/shop/store/UserBuyShopItemCommand.h"
#include "foundation/I18N.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/OutputData.h"
#include "net/AbstractUserCommand.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

// The resources whose purchase adds its amount; buying any other fills its storage.
bool AddsItsAmount(PlayerResourceEnum kind) {
    switch (kind) {
        case PlayerResourceEnum::WorldEnergy:
        case PlayerResourceEnum::TitanEnergy:
        case PlayerResourceEnum::ArenaEnergy:
        case PlayerResourceEnum::ExtraMaxHeroNum:
        case PlayerResourceEnum::ExtraNormalTeam:
        case PlayerResourceEnum::ExtraEquipmentNum:
            return true;
        default:
            return false;
    }
}

// Null when the offer has no cost, no resource list or an empty one. Only the first entry is
// priced here. The pointer leads into the offer's record and is not owned by the caller.
const ResourceNumberGroup* FirstResource(const GdsShopItem& item) {
    return item.InputData && item.InputData->CostResourceList && !item.InputData->CostResourceList->empty()
               ? &item.InputData->CostResourceList->front()
               : nullptr;
}

// Saturates instead of wrapping: 99 units at 30,000,000 make 2,970,000,000, which becomes
// 2,147,483,647 rather than a negative price.
int32_t Clamp32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

void StoreItemModelView::SetId(std::string id) { SetValue(_id, std::move(id), true); }

void StoreItemModelView::SetBuyNum(int32_t buyNum) { SetValue(_buyNum, buyNum); }

// The count and HaveNum are reset before SetId because SetId announces the change, and listeners
// must find the new offer with count 1. HaveNum needs the reset since an update writes it only for
// goods that start with a known item.
void StoreItemModelView::SetData(std::string id) {
    _buyNum = 1;
    HaveNum = 0;
    SetId(std::move(id));
}

int32_t StoreItemModelView::GetGemCost(int64_t startResource, int64_t endResource, int32_t percent, int32_t rate) {
    // A gap of 20000 at percent 5000 and rate 10000 costs 0.5 * 20000 * 10000 / 10000 = 10000.
    const float x = static_cast<float>(percent) / 10000.0f * static_cast<float>(endResource - startResource) *
                    static_cast<float>(rate) / 10000.0f;
    const int32_t cost = base::ToInt32(x);
    // A zero or negative gap ends here too, so a full or overfilled resource still costs 1.
    return cost < 2 ? 1 : cost;
}

void StoreItemModelView::UpdateInternalData() {
    const GdsShopItem* item = OptionalRecord(GdsManager::IdShopItemDictionary, _id);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Nothing has been written yet, so an unknown id or a missing player leaves the fields as they
    // were.
    if (!item || !user) return;
    DescribeStr = I18N::GetString(item->Description);
    Type = item->ItemType;

    const OutputData* goods = item->OutputData.get();
    const GdsItem* firstItem = goods && !goods->CommonItemList.empty() && goods->CommonItemList.front()
                                   ? OptionalRecord(GdsManager::IdItemDictionary, goods->CommonItemList.front()->ItemId)
                                   : nullptr;
    if (firstItem) {
        IconPath = firstItem->IconPath;
        ShowName = I18N::GetString(firstItem->DisplayName);
        DescribeStr = I18N::GetString(firstItem->Description);
        HaveNum = user->GetItemCountByItemId(firstItem->Id);
    } else {
        IconPath = item->IconPath;
        ShowName = I18N::GetString(item->ShowName);
    }
    IsProportion = goods && !goods->ProportionResourceList.empty();

    const ResourceNumberGroup* price = FirstResource(*item);
    if (!IsProportion) {
        if (user->IsSpecialProp(_id)) {
            IsSpecialProp = true;
            CanBuySpecialProp = user->CanBuySpecialProp(_id);
            UnitPrice = user->GetSpecialPropPrice(_id);
        } else {
            const int64_t amount = price ? price->ResourceNumber : 0;
            UnitPrice = Clamp32(amount * _buyNum);
            // Widened before the addition so that the sum cannot overflow 32 bits. At 50 a unit
            // and count 3, UnitPrice is 150 and AddPrice 200.
            AddPrice = Clamp32(amount * (static_cast<int64_t>(_buyNum) + 1));
        }
    } else if (price) {
        // Counted shares cost the table's amount times the count. Other shares are priced by the
        // gap between what the player holds and the storage capacity, so the count plays no part.
        UnitPrice = StoreItemModelView::IsCountedShare(_id)
                        ? Clamp32(static_cast<int64_t>(price->ResourceNumber) * _buyNum)
                        : GetGemCost(user->GetResourceCountByResourceType(price->MinResourceEnum),
                                     user->GetStorageCapacity(price->MaxResourceEnum), price->Proportion, price->Rate);
    }
    IsFull = goods && AbstractUserCommand::GetAddResponseEnum(user.get(), *goods, _buyNum) != 0;

    if (Type == ShopItemType::Resources && goods) {
        if (!goods->AttributeItemList.empty() && goods->AttributeItemList.front())
            ResourceChangeNum = ResourceCurrentNum + goods->AttributeItemList.front()->ItemNumber;
        if (!goods->FixedResourceList.empty() && goods->FixedResourceList.front()) {
            const FixedResourceOutputData& fixed = *goods->FixedResourceList.front();
            ResourceCurrentNum = user->GetResourceCountByResourceType(fixed.ResourceType);
            ResourceChangeNum = AddsItsAmount(fixed.ResourceType) ? ResourceCurrentNum + fixed.ResourceNum
                                                                  : user->GetStorageCapacity(fixed.ResourceType);
        }
        if (IsProportion && goods->ProportionResourceList.front()) {
            const YieldItemAttrPercentage& share = *goods->ProportionResourceList.front();
            ResourceCurrentNum = user->GetResourceCountByResourceType(
                YieldItem::GetResourceTypeByUnifiedAttrName(share.CheckAttrName.value_or("")));
            ResourceChangeNum = ResourceCurrentNum + share.GetValue(user.get());
        }
    }

    const int64_t held = price ? user->GetResourceCountByResourceType(price->ResourceType) : 0;
    IsEnough = held >= UnitPrice;
    // A player with 180 can pay 150 for three units but not 200 for four, so IsEnough holds and
    // CanAdd does not.
    CanAdd = held >= UnitPrice && held >= AddPrice;
}

bool StoreItemModelView::BuyButtonClick() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsShopItem* item = OptionalRecord(GdsManager::IdShopItemDictionary, _id);
    const ResourceNumberGroup* price = item ? FirstResource(*item) : nullptr;
    const int64_t held = user && price ? user->GetResourceCountByResourceType(price->ResourceType) : 0;
    const bool bought = user && item && held >= UnitPrice;
    if (bought) std::make_shared<UserBuyShopItemCommand>(UserDataUpdateManager::Time, user, _id, _buyNum)->Execute();
    // Asked again after Execute and before the event is raised, so that listeners read the new
    // flag.
    IsFull = user && item && item->OutputData &&
             AbstractUserCommand::GetAddResponseEnum(user.get(), *item->OutputData, _buyNum) != 0;
    StaticDataChangeEvent.Invoke();
    return bought;
}
