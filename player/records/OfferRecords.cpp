/*
 * Fills the player's offer records from design data and works out what is left of them. A package
 * looks up its design by id and, when there is none, keeps its defaults apart from the id. Buying
 * a choice package creates the reward map that its two counting methods read; without that map
 * both give 0. A gem deal set keeps its start time and asks its design for the remaining seconds
 * on each call.
 */
#include "player/records/OfferRecords.h"

#include <memory>
#include <vector>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsGemDeal.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Log.h"
#include "player/OfferRules.h"

OneTimePackage::OneTimePackage(std::string_view packageId, int64_t startTime) : Id(packageId) {
    const GdsOneTimePackage* design = offer_rules::ServerRecord(GdsManager::IdOneTimePackageDictionary, packageId);
    if (!design) return;
    // A design that ends for everyone at once uses its own start, so a late opener gets less time:
    // start 1000 and duration 500 end at 1500 even when opened at 1400.
    const int64_t start = design->EndAltogether ? design->StartTime : startTime;
    StartTime = start;
    EndTime = base::WrapAdd(start, int64_t{design->Duration});
    // Both maps are created only after a design is found; without one they stay absent rather than
    // empty.
    auto& skus = SkuRemainPurchaseTimes.emplace();
    auto& deals = GemDealRemainPurchaseTimes.emplace();
    // A product or gem deal listed twice keeps its first stock, so one slip in the server's table does not
    // stop the package from opening.
    bool repeated = false;
    // emplace does not overwrite, so the order of the calls below decides which stock stays: a
    // product with 3 in the package's own sets and 5 in a tab keeps 3.
    auto addSkus = [&](const std::vector<std::shared_ptr<SkuSet>>& sets) {
        for (const auto& set : sets)
            if (set && set->Sku && !skus.emplace(*set->Sku, set->Stock).second) repeated = true;
    };
    auto addDeals = [&](const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            const GdsGemDeal* deal = OptionalRecord(GdsManager::IdGemDealDictionary, id);
            if (!deals.emplace(id, deal ? deal->Stock : 0).second) repeated = true;
        }
    };
    addSkus(design->SkuSets);
    for (const auto& tab : design->ScheduledSkuSets)
        if (tab) addSkus(tab->SkuSets);
    addDeals(design->GemDealSets);
    for (const auto& tab : design->ScheduledSkuSets)
        if (tab) addDeals(tab->GemDealSets);
    if (repeated)
        engine::Log::Warning("One-time package \"" + Id +
                             "\" lists a product or gem deal more than once; the first entry is kept");
}

ChoicePackage::ChoicePackage(int64_t currentTime, std::string_view packageId) : Id(packageId) {
    const GdsChoicePackage* design = OptionalRecord(GdsManager::IdChoicePackageDictionary, packageId);
    if (!design) return;
    StartTime = design->EndAltogether ? design->StartTime : currentTime;
    EndTime = base::WrapAdd(StartTime, int64_t{design->Duration});
}

void ChoicePackage::OnChoicePackageBuySuccess(int64_t currentTime, std::string_view unitId) {
    BuyTime = currentTime;
    ChoiceUnitId = std::string(unitId);
    // Starts a fresh map before the unit lookup, so an unknown unit leaves it empty and
    // IsCollectAll is then true.
    auto& collect = CollectDict.emplace();
    const GdsChoicePackageUnit* unit = OptionalRecord(GdsManager::IdChoicePackageUnitDictionary, unitId);
    if (!unit) return;
    // Keys are positions in the unit's reward list, "0", "1", "2" for three rewards;
    // GetCanCollectNumberByTimeCheck parses them back to find each interval.
    for (size_t i = 0; i < unit->IntervalRewards.size(); ++i) collect.insert_or_assign(std::to_string(i), false);
}

int32_t ChoicePackage::GetCanCollectNumber() const {
    if (!CollectDict) return 0;
    int32_t open = 0;
    for (const auto& [index, collected] : *CollectDict)
        if (!collected) ++open;
    return open;
}

int32_t ChoicePackage::GetCanCollectNumberByTimeCheck(int64_t currentTime) const {
    if (!CollectDict || CollectDict->empty() || ChoiceUnitId.empty()) return 0;
    const GdsChoicePackageUnit* unit = OptionalRecord(GdsManager::IdChoicePackageUnitDictionary, ChoiceUnitId);
    if (!unit) return 0;
    int32_t due = 0;
    for (const auto& [key, collected] : *CollectDict) {
        if (collected) continue;
        // A key that names no reward of the unit never falls due.
        const std::optional<int32_t> index = base::TryParseInt32(key);
        if (!index || *index < 0 || static_cast<size_t>(*index) >= unit->IntervalRewards.size()) continue;
        const auto& reward = unit->IntervalRewards[static_cast<size_t>(*index)];
        // The bound is inclusive: bought at 1000 with interval 60, a reward is due from 1060 on.
        if (reward && base::WrapAdd(BuyTime, int64_t{reward->Interval}) <= currentTime) ++due;
    }
    return due;
}

GemDealSet::GemDealSet(std::string gemDealSetId, std::string gemDealId, int64_t startTime, bool hold)
    : GemDealSetId(std::move(gemDealSetId)),
      GemDealId(std::move(gemDealId)),
      StartTime(startTime),
      HoldIconState(hold) {
    const GdsGemDeal* deal = OptionalRecord(GdsManager::IdGemDealDictionary, GemDealId);
    RemainPurchaseTimes = deal ? deal->Stock : 0;
}

int32_t GemDealSet::GetGemDealRemain(int64_t time) const {
    const GdsGemDealSet* design = OptionalRecord(GdsManager::IdGemDealSetDictionary, GemDealSetId);
    if (!design) return 0;
    try {
        // The result follows from the set's start time alone; GemDealId is not consulted here.
        return design->GetCurrentInfo(time, StartTime).SecondsLeft;
    } catch (const KeyNotFoundException&) {
        return 0;  // the set names a deal the design data lacks
    }
}
