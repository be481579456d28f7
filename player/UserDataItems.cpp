// The player state's bag: item lists by display type and subtype, how many pieces a cost pays for, the
// unseen marks behind the bag's red points and the lucky-loot test.

#include <algorithm>
#include <limits>

#include "base/Exceptions.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTrainHero.h"
#include "player/UserData.h"

namespace {

using ItemList = std::vector<std::shared_ptr<ItemData>>;

// A null result means the id has no design record; the callers test for that and pass over the
// item, except where the list they walk was already filtered by ListOf.
const GdsItem* DesignOf(const std::string& itemId) { return OptionalRecord(GdsManager::IdItemDictionary, itemId); }

// Both halves are needed: a held record with flag -1 still does not count as new when its design
// carries another RedPoint value.
bool IsNew(const ItemData& item, const GdsItem& design) {
    return item.flag == -1 && design.RedPoint == UserData::ItemRedPoint;
}

// The held records with a design record that keep(record, design) accepts, sorted by the design Order.
template <class Keep>
ItemList ListOf(const OptDict<std::shared_ptr<ItemData>>& items, Keep&& keep) {
    // The Order is stored beside each record so that the sort can compare numbers without looking
    // the design up again.
    std::vector<std::pair<int32_t, std::shared_ptr<ItemData>>> kept;
    if (items)
        for (const auto& [id, item] : *items) {
            const GdsItem* design = item ? DesignOf(item->itemId) : nullptr;
            // Null records and records without a design are dropped before keep runs, so keep can
            // take plain references and users of the finished list can dereference its entries.
            if (design && keep(*item, *design)) kept.emplace_back(design->Order, item);
        }
    // The projection compares the Order alone, and records with equal Order stay in the sequence
    // in which the dictionary yielded them.
    std::ranges::stable_sort(kept, {}, &std::pair<int32_t, std::shared_ptr<ItemData>>::first);
    ItemList list;
    // The list shares ownership of the same ItemData objects as the dictionary, so a change made
    // through it would change the bag itself.
    for (auto& [order, item] : kept) list.push_back(std::move(item));
    return list;
}

// The list carries records without their designs, hence the second lookup here.
int32_t CountNew(const ItemList& list) {
    return static_cast<int32_t>(std::ranges::count_if(list, [](const std::shared_ptr<ItemData>& item) {
        const GdsItem* design = DesignOf(item->itemId);
        return design && IsNew(*item, *design);
    }));
}

// held / required, truncated toward zero; a required number of 0 pays for nothing.
int64_t Times(int64_t held, int64_t required) { return required == 0 ? 0 : held / required; }

}  // namespace

ItemList UserData::GetItemListByType(ItemDisplayType displayType) const {
    return ListOf(ItemDictionary, [&](const ItemData& item, const GdsItem& design) {
        // Just a count of 0 is excluded here, whereas the subtype list asks for a count above 0.
        return design.ItemDisplayType == displayType && item.itemNum != 0;
    });
}

ItemList UserData::GetItemListBySubType(GdsEnumItemSubtype subtype) const {
    return ListOf(ItemDictionary, [&](const ItemData& item, const GdsItem& design) {
        return design.Subtype == subtype && design.Type == GdsEnumItemType::Loot && item.itemNum > 0;
    });
}

int32_t UserData::GetCanMakeCount(const Cost* cost) const {
    // The result starts at 2147483647 and each cost entry can only lower it, so the scarcest entry
    // decides. Holding 500 of a resource that needs 200 gives 2, and 9 of an item that needs 2
    // gives 4, so the answer is 2. A null cost, or one without entries, leaves the starting value.
    int64_t times = std::numeric_limits<int32_t>::max();
    if (!cost) return static_cast<int32_t>(times);
    if (cost->CostResourceList)
        for (const ResourceNumberGroup& resource : *cost->CostResourceList)
            times =
                std::min(times, Times(GetResourceCountByResourceType(resource.ResourceType), resource.ResourceNumber));
    if (cost->CostItemList)
        for (const ItemNumberGroup& item : *cost->CostItemList)
            times = std::min(times, Times(GetItemCountByItemId(item.ItemId), item.ItemNumber));
    // A negative held count or requirement can give a negative answer below the 32-bit range.
    return static_cast<int32_t>(std::max<int64_t>(times, std::numeric_limits<int32_t>::min()));
}

// An item with a null CraftCost therefore reports 2147483647 and not 0.
int32_t UserData::GetCanCraftItemCount(const GdsItem& item) const { return GetCanMakeCount(item.CraftCost.get()); }

int32_t UserData::GetCanTrainHeroCount(const GdsTrainHero& trainHero) const {
    return GetCanMakeCount(trainHero.TrainCost.get());
}

// Walks the dictionary directly and does not look at itemNum, so a new item with a count of 0 is
// included here although the typed counts below leave it out.
int32_t UserData::GetNewItemNumber() const {
    int32_t count = 0;
    if (ItemDictionary)
        for (const auto& [id, item] : *ItemDictionary) {
            const GdsItem* design = item ? DesignOf(item->itemId) : nullptr;
            if (design && IsNew(*item, *design)) ++count;
        }
    return count;
}

// Inherits the filter of the list: designs of type Loot with a positive count.
int32_t UserData::GetNewItemByType(GdsEnumItemSubtype subtype) const { return CountNew(GetItemListBySubType(subtype)); }

int32_t UserData::GetNewItemByType(ItemDisplayType displayType) const {
    return CountNew(GetItemListByType(displayType));
}

std::pair<bool, int32_t> UserData::CheckNewItem(std::string_view itemId) const {
    // There are two levels of null: get yields none for an unknown id, and the stored pointer may
    // itself be empty. Both end in the exception below, as does a missing design.
    const std::shared_ptr<ItemData>* held = ItemDictionary ? ItemDictionary->get(itemId) : nullptr;
    const GdsItem* design = held && *held ? DesignOf((*held)->itemId) : nullptr;
    if (!design)
        throw KeyNotFoundException("The item \"" + std::string(itemId) + "\" is not held or has no design record.");
    const bool isNew = IsNew(**held, *design);
    return {isNew, isNew ? 1 : 0};
}

// Applies the same test as GetNewItemNumber, so the number of ids equals that count.
std::vector<std::string> UserData::GetNewItemListToCommand() const {
    std::vector<std::string> ids;
    if (ItemDictionary)
        for (const auto& [id, item] : *ItemDictionary) {
            const GdsItem* design = item ? DesignOf(item->itemId) : nullptr;
            if (design && IsNew(*item, *design)) ids.push_back(item->itemId);
        }
    return ids;
}

bool UserData::GetLuckyItemByType(ItemDisplayType displayType) const {
    for (const std::shared_ptr<ItemData>& item : GetItemListByType(displayType)) {
        // The dereference relies on ListOf having kept just those records whose design was found.
        const GdsItem& design = *DesignOf(item->itemId);
        // The first item that reaches its own threshold settles the answer: with a LuckyCostNum of
        // 10, holding 10 passes and 9 does not.
        if (design.Type == GdsEnumItemType::LuckyLoot && item->itemNum >= design.LuckyCostNum) return true;
    }
    return false;
}
