// Funds: bought once, they unlock quests that pay out as their conditions are met; the kingdom tiers that the
// server pushes per fund; and the month-hero counters, which start again with each month-hero period.

#include <algorithm>
#include <string>
#include <vector>

#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/MonthHero.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "player/OfferRules.h"
#include "player/UserData.h"

namespace {

// Counts the tiers whose value is 0, the ones treated as available.
int32_t AvailableTiers(const OrderedMap<int32_t, int32_t>& tiers) {
    return static_cast<int32_t>(std::ranges::count_if(tiers, [](const auto& tier) { return tier.second == 0; }));
}

}  // namespace

// Starts a bought fund with each quest of its design marked Incomplete; UpdateState later moves
// them on.
FundTaskData::FundTaskData(std::string_view fundId) : Id(fundId), IsCanCollect(true) {
    const GdsFund& design = RequiredRecord(GdsManager::IdFundDictionary, fundId);
    for (const auto& [questId, quest] : design.FundQuests) FundQuests->insert_or_assign(questId, TaskState::Incomplete);
}

// Recomputes the quest states from the fund's status. While rewards can be collected, only an
// Incomplete quest can advance, so Unclaimed and Claimed are never taken back here.
void FundTaskData::UpdateState(int64_t currentTime, UserData& userData) {
    if (!FundQuests) return;
    const FundStatus status = userData.GetFundStatus(currentTime, Id);
    const GdsFund* design = OptionalRecord(GdsManager::IdFundDictionary, Id);
    std::vector<std::string> questIds;
    for (const auto& [questId, state] : *FundQuests) questIds.push_back(questId);
    for (const std::string& questId : questIds) {
        TaskState& state = FundQuests->at(questId);
        if (status == FundStatus::PurchasedCanCollect) {
            if (state != TaskState::Incomplete || !design) continue;
            const std::shared_ptr<FundQuest>* quest = design->FundQuests.get(questId);
            const EndCost* endCost = quest && *quest ? (*quest)->EndCost.get() : nullptr;
            // With Min = 10, a progress of 9 leaves the quest Incomplete and 10 makes it
            // Unclaimed. A quest without a design or an end condition stays Incomplete.
            if (endCost && userData.GetEndCostProgress(*endCost) >= endCost->Min) state = TaskState::Unclaimed;
        } else if (status == FundStatus::PurchasedCollectAll) {
            state = TaskState::Claimed;
        } else {
            state = TaskState::Unlocked;
        }
    }
}

int32_t FundTaskData::GetCanCollectNumber() const {
    if (!FundQuests) return 0;
    return static_cast<int32_t>(
        std::ranges::count_if(*FundQuests, [](const auto& quest) { return quest.second == TaskState::Unclaimed; }));
}

// Charging a fund again replaces its entry, so its quests start over.
void UserData::WhenChargeFund(std::string_view fundId) {
    if (!PlayerFunds) PlayerFunds.emplace();
    PlayerFunds->insert_or_assign(std::string(fundId), FundTaskData(fundId));
}

// Marks one quest as claimed. A fund that isn't held is ignored.
void UserData::GetFundTaskReward(std::string_view fundId, std::string_view taskId) {
    FundTaskData* fund = PlayerFunds ? PlayerFunds->get(fundId) : nullptr;
    if (!fund) return;
    if (!fund->FundQuests) fund->FundQuests.emplace();
    fund->FundQuests->insert_or_assign(std::string(taskId), TaskState::Claimed);
    // Once the last quest is claimed the fund is closed: the quest list is emptied and the flag
    // makes GetFundStatus report PurchasedCollectAll from then on.
    if (std::ranges::all_of(*fund->FundQuests, [](const auto& quest) { return quest.second == TaskState::Claimed; })) {
        fund->IsCanCollect = false;
        fund->FundQuests->clear();
    }
}

// Ownership is checked first, so a bought fund keeps its purchased status whatever its start time
// and view conditions say. For the rest, start time and view conditions decide on visibility, and
// the purchase conditions on whether it can be bought.
FundStatus UserData::GetFundStatus(int64_t currentTime, std::string_view fundId) {
    if (const FundTaskData* held = PlayerFunds ? PlayerFunds->get(fundId) : nullptr)
        return held->IsCanCollect ? FundStatus::PurchasedCanCollect : FundStatus::PurchasedCollectAll;
    const GdsFund* design = OptionalRecord(GdsManager::IdFundDictionary, fundId);
    if (!design || currentTime < design->StartTime) return FundStatus::Invisible;
    if (!MeetsOfferRequirements(currentTime, design->ViewCost)) return FundStatus::Invisible;
    return MeetsOfferRequirements(currentTime, design->PurchaseCost) ? FundStatus::VisibleCanBuy
                                                                     : FundStatus::VisibleCanNotBuy;
}

int32_t UserData::GetKingdomFundRewardRed(std::string_view fundId) const {
    const OrderedMap<int32_t, int32_t>* tiers = kingdomFundRewards ? kingdomFundRewards->get(fundId) : nullptr;
    return tiers ? AvailableTiers(*tiers) : 0;
}

// Counts available tiers over the funds in the design data that are visible at the given time,
// bought or not. The overload without a time counts over the bought funds only.
int32_t UserData::GetAllKingdomFundRewardRed(int64_t time) {
    int32_t count = 0;
    if (!GdsManager::IdFundDictionary) return count;
    for (const auto& [id, design] : *GdsManager::IdFundDictionary) {
        if (!design || GetFundStatus(time, design->Id) == FundStatus::Invisible) continue;
        count = base::WrapAdd(count, GetKingdomFundRewardRed(design->Id));
    }
    return count;
}

int32_t UserData::GetAllKingdomFundRewardRed() const {
    int32_t count = 0;
    if (!PlayerFunds) return count;
    for (const auto& [id, fund] : *PlayerFunds) count = base::WrapAdd(count, GetKingdomFundRewardRed(id));
    return count;
}

// Resets the month-hero counters when the given time and the last summon time don't lie in the
// same period. Without a kingdom, settings or an area listing the kingdom's OpArea, nothing
// changes.
void UserData::CheckMonthHero(int64_t time) {
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, KingdomId);
    const ::GdsSetting* setting = offer_rules::OptionalSetting(&GdsManager::GdsSetting);
    if (!kingdom || !setting || !setting->AreaMonthHeroes) return;
    const AreaMonthHeroStruct* area = nullptr;
    for (const auto& entry : setting->AreaMonthHeroes->AreaMonthHeroData)
        if (entry && std::ranges::find(entry->OpAreaList, kingdom->OpArea) != entry->OpAreaList.end()) {
            area = entry.get();
            break;
        }
    if (!area) return;
    for (size_t i = 0; i < area->MonthHeroData.size(); ++i) {
        const auto& period = area->MonthHeroData[i];
        // Both indexes are members and are set anew for each period, so after the loop they
        // describe the last period looked at.
        _index1 = -1;
        _index2 = -1;
        // Both ends of a period are excluded.
        if (period.StartTime < time && time < period.EndTime) _index1 = static_cast<int32_t>(i);
        if (period.StartTime < MonthHeroSummonTime && MonthHeroSummonTime < period.EndTime)
            _index2 = static_cast<int32_t>(i);
        // With periods 100 to 200 and 200 to 300, a last summon at 150 and a time of 250, the
        // first period gives -1 and 0, which differ, so the counters reset. Had both times been in
        // one period, or both outside all of them, the indexes would match throughout.
        if (_index1 != _index2) {
            // Moving the summon time to now makes the next check within this period find equal
            // indexes and keep the counters.
            MonthHeroSummonTime = time;
            MonthHeroSummonTimes = 0;
            MonthHeroGainedTimes = 0;
            return;
        }
    }
}
