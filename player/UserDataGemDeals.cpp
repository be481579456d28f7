// Gem deal sets in the player state: the deal each set runs now, its purchases left, and the hold icon and
// red point of a new deal.

#include <algorithm>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsGemDeal.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

// The sets with a fixed rule between them: the first-purchase set "100" hides set "600" while it sells.
constexpr std::string_view FirstPurchaseSet = "100";
constexpr std::string_view AfterFirstPurchaseSet = "600";

// Null stands for a set the design data does not describe. UpdateAllGemDealSet and
// CheckGemDealSetAbGroup both branch on it, so it is an ordinary result here.
const GdsGemDealSet* GemDealSetDesign(std::string_view id) {
    return OptionalRecord(GdsManager::IdGemDealSetDictionary, id);
}

// Between deals: nothing to buy, nothing to hold or mark.
void ClearDeal(GemDealSet& set) {
    // With 0 purchases left, GetGemDealSetShow no longer counts set "100" as selling, which lets
    // set "600" appear.
    set.RemainPurchaseTimes = 0;
    // The empty id makes the next deal count as new in UpdateGemDealSet, even when it is the same
    // deal as before the pause.
    set.GemDealId.clear();
    set.HoldIconState = false;
    // The field reads the other way round from its name: true means the mark has been seen, and
    // GetGemDealRedPoint returns its negation.
    set.IsRedPoint = true;
}

// The held set running gemDealId, or null.
template <class Sets>
auto RunningSet(Sets& sets, std::string_view gemDealSetId, std::string_view gemDealId) -> decltype(sets->get("")) {
    // The deal id must match as well as the set id, so a call about an earlier deal cannot touch
    // the deal that has since replaced it. The decltype keeps constness: const callers get a const
    // pointer, the others a mutable one.
    auto* set = sets ? sets->get(gemDealSetId) : nullptr;
    return set && set->GemDealId == gemDealId ? set : nullptr;
}

}  // namespace

void UserData::UpdateAllGemDealSet(int64_t time) {
    if (!GemDealSets) GemDealSets.emplace();
    // Only the status changes here. The deal id and purchases stay, so a set whose design comes
    // back can resume the same deal where it stood.
    for (auto& [id, set] : *GemDealSets)
        if (!GemDealSetDesign(id)) set.GemDealSetStatus = GemDealSetStatus::UnKnow;
    if (!GdsManager::IdGemDealSetDictionary) return;
    for (auto [id, design] : *GdsManager::IdGemDealSetDictionary) {
        if (!design) continue;
        // The try sits inside the loop so that one set with a missing key does not stop the update
        // of the sets after it. Other exception types still leave the method.
        try {
            UpdateGemDealSet(*design, time);
        } catch (const KeyNotFoundException& error) {
            // A set naming a deal the design data lacks cannot run; it shows nothing.
            if (GemDealSet* set = GemDealSets->get(design->Id)) set->GemDealSetStatus = GemDealSetStatus::UnKnow;
            engine::Log::Warning("Gem deal set \"" + design->Id + "\" cannot run: " + error.what());
        }
    }
}

// Moves one set to the state its design gives at this time. GemDealSets must already exist, which
// UpdateAllGemDealSet sees to. The result of GetCurrentInfo decides: index -2 ends the run, an
// empty deal id means a pause, and anything else is a running deal.
void UserData::UpdateGemDealSet(const GdsGemDealSet& design, int64_t time) {
    GemDealSet* set = GemDealSets->get(design.Id);
    if (set && set->GemDealSetStatus == GemDealSetStatus::Expire) return;  // final
    if (!set) {
        GemDealSet fresh;
        fresh.GemDealSetId = design.Id;
        fresh.StartTime = design.GetStartTime(time, RegisterTime);
        // The pointer must lead to the stored entry and not to the local one, because the changes
        // below are made through it.
        set = &GemDealSets->emplace(design.Id, std::move(fresh)).first->second;
    }
    GemDealCurrentInfo info = design.GetCurrentInfo(time, set->StartTime);
    if (info.Index == -2) {
        // A set that does not cycle expires for good: the check at the top returns on Expire
        // before anything is recomputed.
        if (!design.IsCycle) {
            set->GemDealSetStatus = GemDealSetStatus::Expire;
            ClearDeal(*set);
            return;
        }
        // Without this, a cycle that opens with the deal the last one ended on would look
        // unchanged below. For example, a set whose only deal is sold out at 0 would restart still
        // at 0 and not at its full stock.
        set->GemDealId.clear();
        set->StartTime = design.GetStartTime(time, RegisterTime);
        info = design.GetCurrentInfo(time, set->StartTime);
    }
    // An empty deal id is a pause. Index -1 is recorded as the gap between cycles, other values as
    // the gap between two deals.
    if (info.DealId.empty()) {
        set->GemDealSetStatus =
            info.Index == -1 ? GemDealSetStatus::InCycleInterval : GemDealSetStatus::InGemDealInterval;
        ClearDeal(*set);
        return;
    }
    set->GemDealSetStatus = GemDealSetStatus::InGemDeal;
    // The same deal as before keeps its purchases and seen marks.
    if (info.DealId == set->GemDealId) return;
    // A deal without a record still becomes the running deal, but with 0 purchases, so
    // GetGemDealSetCanBuy answers 0 for it.
    const GdsGemDeal* deal = OptionalRecord(GdsManager::IdGemDealDictionary, info.DealId);
    set->GemDealId = info.DealId;
    set->RemainPurchaseTimes = deal ? deal->Stock : 0;
    // A new deal raises both signals. They are cleared separately, the hold icon by PushGemDeal
    // and the red point by GemDealRedPoint.
    set->HoldIconState = true;
    set->IsRedPoint = false;
}

std::vector<GemDealSet> UserData::GetGemDealSetShow(int64_t time) {
    // The refresh must come first: it creates GemDealSets, which is dereferenced below without a
    // check, and brings the statuses up to this time.
    UpdateAllGemDealSet(time);
    const GemDealSet* first = GemDealSets->get(FirstPurchaseSet);
    const bool firstSelling = first && first->RemainPurchaseTimes > 0;
    std::vector<GemDealSet> shown;
    for (const auto& [id, set] : *GemDealSets) {
        if (set.GemDealSetStatus != GemDealSetStatus::InGemDeal || !CheckGemDealSetAbGroup(id)) continue;
        if (id == AfterFirstPurchaseSet && firstSelling) continue;
        // Only this set disappears when sold out; other running sets stay in the list with 0
        // purchases left.
        if (id == FirstPurchaseSet && set.RemainPurchaseTimes <= 0) continue;
        shown.push_back(set);
    }
    // A deal without a record sorts as order 0.
    auto order = [](const GemDealSet& set) {
        const GdsGemDeal* deal = OptionalRecord(GdsManager::IdGemDealDictionary, set.GemDealId);
        return deal ? deal->Order : 0;
    };
    // The stable sort keeps sets of equal order in the dictionary's sequence, so the list does not
    // shuffle between calls.
    std::stable_sort(shown.begin(), shown.end(),
                     [&](const GemDealSet& a, const GemDealSet& b) { return order(a) < order(b); });
    return shown;
}

bool UserData::CheckGemDealSetAbGroup(std::string_view gemDealSetId) const {
    const GdsGemDealSet* design = GemDealSetDesign(gemDealSetId);
    return design && InPlayerGroups(design->AbGroupKey, {});
}

// Answers 0 when the set is not held or has moved on. Asking about deal "a" while the set runs "b"
// gives 0, whatever "b" has left.
int32_t UserData::GetGemDealSetCanBuy(std::string_view gemDealSetId, std::string_view gemDealId) const {
    const GemDealSet* set = RunningSet(GemDealSets, gemDealSetId, gemDealId);
    return set ? set->RemainPurchaseTimes : 0;
}

// A purchase confirmed after the set has moved to another deal is dropped and does not reduce the
// new deal's count.
void UserData::GemDealBuySuccess(std::string_view gemDealSetId, std::string_view gemDealId) {
    if (GemDealSet* set = RunningSet(GemDealSets, gemDealSetId, gemDealId))
        set->RemainPurchaseTimes = base::WrapSub(set->RemainPurchaseTimes, int32_t{1});
}

bool UserData::GetGemDealPushState(std::string_view gemDealSetId) const {
    const GemDealSet* set = GemDealSets ? GemDealSets->get(gemDealSetId) : nullptr;
    return set && set->HoldIconState;
}

bool UserData::GetGemDealRedPoint(std::string_view gemDealSetId) const {
    const GemDealSet* set = GemDealSets ? GemDealSets->get(gemDealSetId) : nullptr;
    return set && !set->IsRedPoint;
}

// The data maps set id to deal id. A pair whose deal is no longer running is skipped, so the icon
// of a newer deal stays up.
void UserData::PushGemDeal(const Dict<std::string>& data) {
    for (const auto& [setId, dealId] : data)
        if (GemDealSet* set = RunningSet(GemDealSets, setId, dealId)) set->HoldIconState = false;
}

void UserData::GemDealRedPoint(const Dict<std::string>& data) {
    for (const auto& [setId, dealId] : data)
        if (GemDealSet* set = RunningSet(GemDealSets, setId, dealId)) set->IsRedPoint = true;
}
