/*
 * Turns the result of one pull into what the results screen plays. SetData stores the pool and the
 * result, then announces the change; UpdateInternalData resolves the pool record and the
 * month-hero entry in force and builds the extra-loot segments from them. The segment lists are
 * cleared together and extended together, so one index describes one bar. GetSummonButtonChange
 * relies on the pool record found by that update.
 */
#include "features/summon/SummonHeroReceiveModelView.h"

#include <optional>

#include "foundation/I18N.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/MonthHero.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"

namespace {

using MonthHeroEntry = AreaMonthHeroStruct::AreaMonthHeroesStruct;
using Tier = AreaMonthHeroStruct::SummonExtraLoot;

// Pulls done over the tier's span; a span of 0 is a full bar rather than a division by zero.
float Rate(int32_t done, int32_t span) {
    // Divides in double and narrows afterwards; 5 pulls over a span of 20 give 0.25.
    return span == 0 ? 1.0f : static_cast<float>(static_cast<double>(done) / static_cast<double>(span));
}

}  // namespace

void SummonHeroReceiveModelView::SetData(std::string id, std::shared_ptr<::SummonDataReturn> summonDataReturn) {
    SummonId = std::move(id);
    SummonDataReturn = std::move(summonDataReturn);
    HasExtraLoot = false;
    // UpdateInternalData sets this list only when the pull earned loot and never resets it, so it
    // must be null before the change is announced.
    CurrentDrawGainYieldList = nullptr;
    InvokeDataChangeEvent();
}

void SummonHeroReceiveModelView::ClearData() {
    UserDataModelView::ClearData();
    SummonDataReturn = nullptr;
}

void SummonHeroReceiveModelView::Deactivate() {
    // An empty id makes UpdateInternalData return at once, leaving the segments and the base
    // update untouched.
    SummonId.clear();
    UserDataModelView::Deactivate();
}

void SummonHeroReceiveModelView::ClearSegments() {
    ExtraLootNumerator.clear();
    ExtraLootDenominator.clear();
    ExtraLootStartRate.clear();
    ExtraLootEndRate.clear();
    ExtraLootYieldItem.clear();
    ExtraLootValue.clear();
}

void SummonHeroReceiveModelView::UpdateInternalData() {
    if (SummonId.empty()) return;
    ClearSegments();
    _gdsSummon = OptionalRecord(GdsManager::IdSummonDictionary, SummonId);
    // A missing pool is only logged: the extra-loot part does not need the record, and
    // GetSummonButtonChange checks for it.
    if (!_gdsSummon) engine::Log::Error("SummonHeroReceiveModelView: no summon pool \"" + SummonId + "\"");
    const std::shared_ptr<::UserData> user = UserData();
    const GdsSetting* setting = GdsManager::GdsSetting();
    std::optional<MonthHeroEntry> entry;
    if (user && setting) {
        const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user->KingdomId);
        entry = setting->GetMonthHeroData(kingdom ? kingdom->OpArea : std::string(), UserDataUpdateManager::Time);
    }
    HasExtraLoot = entry && !entry->ExtraLoot.empty();
    if (HasExtraLoot && SummonDataReturn) {
        const ::SummonDataReturn& result = *SummonDataReturn;
        if (!result.YieldResultList.empty()) {
            CurrentDrawGainYieldList = std::make_shared<std::vector<std::shared_ptr<Yield>>>();
            for (size_t i = 0; i < result.YieldResultList.size(); ++i) {
                // A new Yield with its own item list, so adding the heroes below leaves the lists
                // in the pull result unchanged. A null result still adds an entry, which keeps the
                // position of the later ones.
                auto reward = std::make_shared<Yield>();
                if (const auto& items = result.YieldResultList[i]) reward->Items = items->Items;
                if (i < result.ExtraLootHeroesList.size())
                    for (const auto& [instanceId, baseId] : result.ExtraLootHeroesList[i]) {
                        auto hero = std::make_shared<YieldItemHero>();
                        hero->Init(baseId, 1);
                        reward->Items.push_back(std::move(hero));
                    }
                CurrentDrawGainYieldList->push_back(std::move(reward));
            }
        }

        // Appends one element to all six lists, even when the tier yields no loot item, because
        // readers pair them by index.
        auto addSegment = [this](const Tier& tier, int32_t numerator, int32_t denominator, float start, float end) {
            ExtraLootNumerator.push_back(numerator);
            ExtraLootDenominator.push_back(denominator);
            ExtraLootStartRate.push_back(start);
            ExtraLootEndRate.push_back(end);
            int32_t min = 0, max = 0;
            std::shared_ptr<YieldItem> loot = tier.GetYieldItemAndMinMaxNum(min, max);
            if (loot) loot->Value = 0;
            ExtraLootYieldItem.push_back(std::move(loot));
            ExtraLootValue.push_back(I18N::GetString("ui_random_num", {min, max}));
        };
        // A counter past the last tier finds none; that segment is left out.
        auto missing = [this](int32_t counter) {
            engine::Log::Error("SummonHeroReceiveModelView: no extra-loot tier above " + std::to_string(counter) +
                               " for pool \"" + SummonId + "\"");
        };
        const int32_t last = entry->ExtraLoot.back() ? entry->ExtraLoot.back()->SummonTimes : 0;
        int32_t previous = 0;
        if (CurrentDrawGainYieldList) {
            int32_t counter = result.OldExtraLootNum;
            for (size_t i = 0; i < CurrentDrawGainYieldList->size(); ++i) {
                const Tier* tier = entry->GetSummonExtraLootBySummonNum(counter, previous);
                if (!tier) {
                    // Past the last tier the count starts over. With a last tier at 30, a counter
                    // of 30 becomes 0 and the lookup is repeated from the first tier.
                    counter -= last;
                    tier = entry->GetSummonExtraLootBySummonNum(counter, previous);
                }
                if (!tier) {
                    missing(counter);
                    continue;
                }
                const int32_t span = tier->SummonTimes - previous;
                // An earned loot means its tier was completed, so the bar runs to 1. For a tier
                // from 10 to 30 and a counter of 25, the text is 20 of 20 and the bar starts at 15
                // / 20 = 0.75.
                addSegment(*tier, span, span, Rate(counter - previous, span), 1.0f);
                counter = tier->SummonTimes;
            }
            // After the completed tiers comes one more segment for the tier now in progress,
            // starting from an empty bar. A count of 14 in a tier from 10 to 30 gives 4 of 20 and
            // ends at 0.2.
            if (const Tier* tier = entry->GetSummonExtraLootBySummonNum(result.ExtraLootNum, previous)) {
                const int32_t span = tier->SummonTimes - previous;
                addSegment(*tier, result.ExtraLootNum - previous, span, 0.0f,
                           Rate(result.ExtraLootNum - previous, span));
            } else {
                missing(result.ExtraLootNum);
            }
        } else if (const Tier* tier = entry->GetSummonExtraLootBySummonNum(result.ExtraLootNum, previous)) {
            const int32_t span = tier->SummonTimes - previous;
            addSegment(*tier, result.ExtraLootNum - previous, span, Rate(result.OldExtraLootNum - previous, span),
                       Rate(result.ExtraLootNum - previous, span));
        } else {
            missing(result.ExtraLootNum);
        }
    }
    UserDataModelView::UpdateInternalData();
}

void SummonHeroReceiveModelView::GetSummonButtonChange() {
    const std::shared_ptr<::UserData> user = UserData();
    // Without a user or a pool record the button values stay as they are.
    if (!user || !_gdsSummon) return;
    // The cost lists are ordered by button, so the third button needs a third list: two lists give
    // false, three give true.
    HaveThirtyTimes = _gdsSummon->SummonCosts && _gdsSummon->SummonCosts->CostList.size() > 2;
    SummonButtonProperties::GetSummonButtonChange(*_gdsSummon, UserDataUpdateManager::Time, *user);
}
