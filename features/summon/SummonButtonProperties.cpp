/*
 * Works out, for the pull buttons of one pool, how each is paid and what it displays.
 * GetSummonButtonChange asks UserSummonCommand for a choice per size, with times index 0, 1 and 2
 * for one, ten and thirty pulls, and the helpers turn that choice into fields. They write through
 * references into the caller's struct, and a branch touches only its own fields, so the rest keep
 * what earlier steps or calls left. The sizes are handled in ascending order because a smaller one
 * may fill the next one's item count.
 */
#include "features/summon/SummonButtonProperties.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Wrapping.h"
#include "features/summon/UserSummonCommand.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"

namespace {

// The pool whose two-alternative single pull shows no price until its first pull is made.
constexpr std::string_view kFirstPullPricedPool = "2";

using Alternatives = std::vector<std::shared_ptr<Cost>>;

const Alternatives& AlternativesOf(const GdsSummon& pool, int32_t timesIndex) {
    static const Alternatives none;
    const Alternatives* list = UserSummonCommand::Alternatives(pool, timesIndex);
    return list ? *list : none;
}

// Takes -1 as well: GemIndex can give that for an empty list, and the null returned here then
// counts as no cost.
const Cost* At(const Alternatives& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get() : nullptr;
}

const ItemNumberGroup* FirstItem(const Cost* cost) {
    return cost && cost->CostItemList && !cost->CostItemList->empty() ? &cost->CostItemList->front() : nullptr;
}

std::string IconOf(const std::string& itemId) {
    const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, itemId);
    return item ? item->IconPath : std::string();
}

// The number that the first alternative of the list taking the same item needs; 0 when none does.
int32_t NumberOfSameItem(const Alternatives& list, const std::string& itemId) {
    for (const auto& cost : list)
        if (const ItemNumberGroup* item = FirstItem(cost.get()); item && item->ItemId == itemId)
            return item->ItemNumber;
    return 0;
}

// The first resource group of an alternative; a missing one is logged and counts as none.
const ResourceNumberGroup* FirstResource(const Cost* cost, const GdsSummon& pool, int32_t timesIndex) {
    if (cost && cost->CostResourceList && !cost->CostResourceList->empty()) return &cost->CostResourceList->front();
    engine::Log::Error("SummonButtonProperties: an alternative of pool \"" + pool.Id + "\" for times index " +
                       std::to_string(timesIndex) + " has no resource; its amount counts as 0");
    return nullptr;
}

int32_t Held(const UserData& user, const ResourceNumberGroup* resource) {
    if (!resource) return 0;
    // The 64-bit count is clamped, not cut: 3000000000 held becomes 2147483647, where a plain cast
    // could turn negative.
    const int64_t held = user.GetResourceCountByResourceType(resource->ResourceType);
    return static_cast<int32_t>(std::clamp<int64_t>(held, INT32_MIN, INT32_MAX));
}

// The index a gem-paid button sends: the gem alternative of each layout.
int32_t GemIndex(const SummonCostChoice& choice, const Alternatives& list) {
    // With a free alternative the gem one sits at index 2; otherwise it is the last of several, so
    // a list of two gives 1, or else index 0.
    if (choice.HasFreeAlternative) return 2;
    if (choice.HasAlternatives) return static_cast<int32_t>(list.size()) - 1;
    return 0;
}

struct GemFields {
    int32_t& Cost;
    int32_t& NeedBGem;
    int32_t& NeedGem;
    bool& Gem;
};

void ApplyGems(GemFields fields, int32_t amount, int32_t held) {
    fields.Cost = amount;
    // For a price of 300 with 120 held, NeedBGem and NeedGem are both 180 and Gem is false; with
    // 500 held they are -200 and 0 and Gem is true. WrapSub covers a held count near INT32_MIN,
    // where plain signed subtraction could overflow.
    fields.NeedBGem = base::WrapSub(amount, held);
    fields.NeedGem = std::max(0, fields.NeedBGem);
    fields.Gem = fields.NeedGem == 0;
}

// The ten- and thirty-pull buttons, one rule with the fields of the size.
struct SizeFields {
    int32_t& CostIndex;
    int32_t& Cost;
    int32_t& ItemNum;
    std::string& IconPath;
    int32_t& OwnItemNum;
    GemFields Gems;
    // The next size's item count, filled when this size is paid with an item; null for the last size.
    int32_t* NextItemNum;
};

void ApplySize(SizeFields fields, const SummonCostChoice& choice, const GdsSummon& pool, int32_t timesIndex,
               UserData& user) {
    const Alternatives& list = AlternativesOf(pool, timesIndex);
    if (choice.FreeReady) {
        fields.CostIndex = 0;
        return;
    }
    if (choice.UseItem) {
        fields.CostIndex = choice.CostIndex;
        if (const ItemNumberGroup* item = FirstItem(At(list, choice.CostIndex))) {
            const int32_t held = user.GetItemCountByItemId(item->ItemId);
            fields.Cost = held;
            fields.ItemNum = item->ItemNumber;
            fields.IconPath = IconOf(item->ItemId);
            fields.OwnItemNum = held;
            // If the next size's list has an alternative taking 30 of this same item, the next
            // count becomes 30; without one it becomes 0.
            if (fields.NextItemNum)
                *fields.NextItemNum = NumberOfSameItem(AlternativesOf(pool, timesIndex + 1), item->ItemId);
        }
        return;
    }
    fields.CostIndex = GemIndex(choice, list);
    const ResourceNumberGroup* resource = FirstResource(At(list, fields.CostIndex), pool, timesIndex);
    ApplyGems(fields.Gems, resource ? resource->ResourceNumber : 0, Held(user, resource));
}

}  // namespace

void SummonButtonProperties::GetSummonButtonChange(const GdsSummon& pool, int64_t time, ::UserData& user) {
    // Zeroed up front because later steps fill these only when a matching item is found; numbers
    // of a previously shown pool could otherwise remain.
    CostItemNum = 0;
    CostItemNumTen = 0;
    CostItemNumThirty = 0;
    OwnItemNumOne = 0;
    OwnItemNumTen = 0;
    OwnItemNumThirty = 0;
    const SummonCostChoice c1 = UserSummonCommand::GetSummonCanUsedItem(pool, 0, time, user);
    const SummonCostChoice c10 = UserSummonCommand::GetSummonCanUsedItem(pool, 1, time, user);
    IsShowGuideFree = c1.GuideFree;
    CostUseItem1 = c1.UseItem;
    CostUseItem10 = c10.UseItem;
    CostUseFreeTimes1 = c1.FreeReady;
    CostUseFreeTimes10 = c10.FreeReady;

    // The single-pull scan: the last alternative that takes at least two of an item.
    const Alternatives& single = AlternativesOf(pool, 0);
    // There is no break, so a later match overwrites an earlier one: alternatives needing 1, 2 and
    // 5 of their items leave the values of the third.
    for (const auto& cost : single)
        if (const ItemNumberGroup* item = FirstItem(cost.get()); item && item->ItemNumber >= 2) {
            OwnItemNum = user.GetItemCountByItemId(item->ItemId);
            CostItemNum = item->ItemNumber;
            CostIconPath1 = IconOf(item->ItemId);
        }
    OwnItemNumTen = OwnItemNum;

    const GemFields gems1{Cost1, CostNeedBGem1, CostNeedGem1, CostGem1};
    if (c1.GuideFree) {
        // The guide's free pull still sends the last alternative, but at price 0: with 50 of its
        // resource held, CostNeedBGem1 is -50, CostNeedGem1 is 0 and CostGem1 is true.
        _costIndex1 = static_cast<int32_t>(single.size()) - 1;
        const ResourceNumberGroup* resource = FirstResource(At(single, _costIndex1), pool, 0);
        ApplyGems(gems1, 0, Held(user, resource));
    } else if (c1.FreeReady) {
        _costIndex1 = 0;
    } else if (c1.UseItem) {
        ApplySize({_costIndex1, Cost1, CostItemNum, CostIconPath1, OwnItemNumTen, gems1, &CostItemNumTen}, c1, pool, 0,
                  user);
    } else {
        _costIndex1 = GemIndex(c1, single);
        const ResourceNumberGroup* resource = FirstResource(At(single, _costIndex1), pool, 0);
        int32_t amount = resource ? resource->ResourceNumber : 0;
        if (c1.HasAlternatives && !c1.HasFreeAlternative && pool.Id == kFirstPullPricedPool) {
            const SummonClass* record =
                user.SummonDictionary ? user.SummonDictionary->get(kFirstPullPricedPool) : nullptr;
            const bool* first = record && record->PoolFirstDictionary
                                    ? record->PoolFirstDictionary->get(UserSummonCommand::FirstPullKey)
                                    : nullptr;
            // A missing summon dictionary, pool record or entry counts like false, that is, as no
            // first pull yet. Only the amount becomes 0; _costIndex1 still points at the gem
            // alternative.
            if (!first || !*first) amount = 0;
        }
        ApplyGems(gems1, amount, Held(user, resource));
    }

    // Times index 2 needs at least three cost entries; with two, the thirty-pull step is skipped
    // and its item count stays 0.
    const bool haveThirty = pool.SummonCosts && pool.SummonCosts->CostList.size() > 2;
    // Runs after the single pull: if ten pulls are paid with an item, their own CostItemNumTen
    // replaces the one the single pull may have filled in.
    ApplySize({_costIndex10,
               Cost10,
               CostItemNumTen,
               CostIconPath10,
               OwnItemNumTen,
               {Cost10, CostNeedBGem10, CostNeedGem10, CostGem10},
               haveThirty ? &CostItemNumThirty : nullptr},
              c10, pool, 1, user);
    if (!haveThirty) return;
    const SummonCostChoice c30 = UserSummonCommand::GetSummonCanUsedItem(pool, 2, time, user);
    CostUseItem30 = c30.UseItem;
    CostUseFreeTimes30 = c30.FreeReady;
    ApplySize({_costIndex30,
               Cost30,
               CostItemNumThirty,
               CostIconPath30,
               OwnItemNumThirty,
               {Cost30, CostNeedBGem30, CostNeedGem30, CostGem30},
               nullptr},
              c30, pool, 2, user);
}
