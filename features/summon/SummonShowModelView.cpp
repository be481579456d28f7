/*
 * Turns a summon pool's design record and the player's state into the plain values its page shows.
 * SetData chooses the pool, and UpdateInternalData recomputes everything at one server time,
 * leaving early when the player or the pool's record is absent. The pool record found there and
 * the month hero entry are kept, and the smaller refresh methods work from them. SummonButtonClick
 * then sends the pull with the cost alternative last worked out for that button.
 */
#include "features/summon/SummonShowModelView.h"

#include <algorithm>
#include <memory>

#include "base/CompositeFormat.h"
#include "features/summon/UserSummonCommand.h"
#include "features/tutorial/TutorialManager.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/PassData.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "startup/loading/I18NLoadingItem.h"

void SummonShowModelView::SetData(std::string summonId) {
    SummonId = std::move(summonId);
    InvokeDataChangeEvent();
}

// The order matters: _gdsSummon is set before the display setting and button steps that read it,
// and UpdateMonthHero fills the entry that RefreshSeasonHeroData uses at the end.
void SummonShowModelView::UpdateInternalData() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    const int64_t t = UserDataUpdateManager::Time;
    EpicGuaranteeInfo.clear();
    const std::shared_ptr<PassData>* pass = user->Passes ? user->Passes->get(DailyPassId) : nullptr;
    // Written into the player's own record, where the page reads it back. The pass counts strictly
    // before its end: with EndTime 500, time 499 gives 1 and time 500 gives 0.
    user->ExtraFreeDailySummonTimes = pass && *pass && t < (*pass)->EndTime ? 1 : 0;

    _gdsSummon = OptionalRecord(GdsManager::IdSummonDictionary, SummonId);
    // For an unknown pool the pointer stays null, which GetSummonButtonChange checks, and most
    // shown values keep their last state.
    if (!_gdsSummon) {
        engine::Log::Error("SummonShowModelView: no summon pool \"" + SummonId + "\"");
        return;
    }
    const GdsSummon& pool = *_gdsSummon;
    if (const ScheduledPoolGuarantee* guarantee = pool.GetCurrentSchedulePoolGuarantee(t))
        for (const auto& [key, pulls] : guarantee->PoolGuarantee) EpicGuaranteeInfo.insert_or_assign(key, pulls);
    ShowEpicGuaranteeInfoTip = false;
    // The tip needs a guarantee in force for this key and is held back while the tutorial guides.
    // A player without a record for the pool counts as having made 0 pulls.
    if (!TutorialManager::IsGuiding && EpicGuaranteeInfo.contains(UserSummonCommand::GuaranteeKey)) {
        const SummonClass* record = user->SummonDictionary ? user->SummonDictionary->get(SummonId) : nullptr;
        const int32_t* pulls = record && record->PoolGuaranteeDictionary
                                   ? record->PoolGuaranteeDictionary->get(UserSummonCommand::GuaranteeKey)
                                   : nullptr;
        HaveSummonTimes = pulls ? *pulls : 0;
        ShowEpicGuaranteeInfoTip = true;
    }

    SummonShowFree = pool.DailyDraw;
    if (SummonShowFree) SummonLastFreeTime = user->SummonLastFreeTime;
    // The thirty pull exists when the cost list has a third entry; a list of two offers single and
    // ten pulls.
    HaveThirtyTimes = pool.SummonCosts && pool.SummonCosts->CostList.size() > 2;
    SummonRatesDisplay = pool.GetRateDisplay(t).value_or("");
    SummonTopTitle = pool.DisplayName;
    SummonDescription = pool.GetCurrentScheduleDesc(t).value_or("");
    ItemList.clear();
    if (pool.SummonHeroOrTroopShow)
        for (const auto& shown : pool.SummonHeroOrTroopShow->ShowStructs)
            if (shown) ItemList.emplace_back(shown->IsHero, shown->HeroOrTroopBaseId);
    SummonName = pool.DisplayName;

    ShowAmBox = false;
    AmBoxId = pool.AmBoxId;
    if (!AmBoxId.empty()) {
        ShowAmBox = true;
        if (const GdsAmBox* box = OptionalRecord(GdsManager::IdAmBoxDictionary, AmBoxId)) {
            AmBoxInfo = box->AmBoxInfo;
            AmBoxName = box->AmBoxName;
            AmBoxImage = box->ImagePath;
            AmBoxMaxTimesPerCycle = box->MaxTimesPerCycle;
            AmBoxTimes = box->Times;
        } else {
            engine::Log::Error("SummonShowModelView: pool \"" + SummonId + "\" names the box \"" + AmBoxId +
                               "\" without a design record");
        }
        // A player who has no entry for the box yet starts at 0 pulls and 0 openings.
        const SummonAmBoxData* held = user->SummonAmBoxDictionary ? user->SummonAmBoxDictionary->get(AmBoxId) : nullptr;
        SummonTimesAmBox = held ? held->SummonAmBoxSummonTimes : 0;
        OpenBoxTimesAmBox = held ? held->SummonAmBoxOpenBoxTimes : 0;
    }

    UpdateMonthHero(*user, t);
    PoolGuaranteeShow = pool.PoolGuaranteeShow;
    PoolCanGetMonthHero = pool.CanGetMonthHero(t);
    UpdateDisplaySetting(t);

    const GdsSetting* setting = GdsManager::GdsSetting();
    SummonCountDown = pool.ShowCountDown;
    IsElementPool = setting && std::ranges::find(setting->ElementalPools, SummonId) != setting->ElementalPools.end();
    SummonElementalDuration = setting ? setting->ElementalDuration : 0;
    if (SummonCountDown) {
        // The window holding the player state's clock, else the first; none keeps no end.
        int32_t index = 0;
        const auto* limits = pool.SummonTimeLimits.get();
        if (limits) limits->InTimeLimits(user->UpdateTime, index);
        EndTime = limits && !limits->TimeLimits.empty() ? limits->TimeLimits[static_cast<size_t>(index)].second : 0;
    }
    ::UserData::GetSummonPoolData(SummonList, *user, UserDataUpdateManager::Time, user->KingdomId,
                                  TutorialManager::IsGuiding);
    GetSummonButtonChange();
    RefreshSeasonHeroData();
}

// Both flags are cleared first, so each early return means that no hero is featured. When an entry
// is found, exactly one of them is set.
void SummonShowModelView::UpdateMonthHero(const ::UserData& user, int64_t time) {
    ThisMonthHaveMonthHero = false;
    ThisMonthHaveSeasonHero = false;
    const GdsSetting* setting = GdsManager::GdsSetting();
    if (!setting || !setting->AreaMonthHeroes) return;
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user.KingdomId);
    const std::string area = kingdom ? kingdom->OpArea : std::string();
    // The first group of the area, and in it the first entry in force.
    const AreaMonthHeroStruct* group = nullptr;
    for (const auto& candidate : setting->AreaMonthHeroes->AreaMonthHeroData)
        if (candidate && std::ranges::find(candidate->OpAreaList, area) != candidate->OpAreaList.end()) {
            group = candidate.get();
            break;
        }
    if (!group) return;
    // Both ends belong to the window: an entry from 100 to 200 is in force at 100 and at 200.
    const auto entry = std::ranges::find_if(
        group->MonthHeroData, [time](const auto& hero) { return hero.StartTime <= time && time <= hero.EndTime; });
    if (entry == group->MonthHeroData.end()) return;
    // The loot list tells the two kinds apart: an entry without extra loot is a month hero, one
    // with extra loot a season hero.
    ThisMonthHaveMonthHero = entry->ExtraLoot.empty();
    ThisMonthHaveSeasonHero = !entry->ExtraLoot.empty();
    ShowMonthHeroTips = user.GuaranteeMonthHero();
    SummonTimesCanGetMonthHero = entry->UpperLimit;
    HaveGetMonthHero = user.MonthHeroGainedTimes > 0;
    HaveSummonMonthHeroTimes = user.MonthHeroSummonTimes;
    if (const GdsHero* hero = OptionalRecord(GdsManager::IdHeroDictionary, entry->HeroId)) {
        MonthHeroName = hero->DisplayName;
        HeroIcon = hero->Avatar;
        MonthHeroElement = hero->Element;
        MonthHeroStar = hero->Star;
    } else {
        engine::Log::Error("SummonShowModelView: the month hero \"" + entry->HeroId + "\" has no hero record");
    }
    // A copy is kept, so RefreshSeasonHeroData can run later without searching again. An early
    // return leaves the former copy here, and ThisMonthHaveSeasonHero being false keeps it from
    // being read.
    _monthHero = *entry;
}

// Reads _gdsSummon without a check, so call it only after the pool was found.
void SummonShowModelView::UpdateDisplaySetting(int64_t time) {
    const SummonDisplaySetting* look = _gdsSummon->GetCurrentScheduleDisplaySetting(time);
    if (!look) {
        // The page keeps the looks it shows.
        engine::Log::Error("SummonShowModelView: pool \"" + SummonId + "\" has no display setting in force");
        return;
    }
    ShowViewBg = look->ShowViewBg;
    ShowViewBgColor = look->ShowViewBgColor;
    ShowViewHeroBg = look->ShowViewHeroBg;
    ShowViewBottomBg = look->ShowViewBottomBg;
    ShowViewInfoKey = look->ShowViewInfoKey;
    // The title depends on the system language; when no image matches, ShowViewTitle is left as it
    // is.
    if (look->ShowViewTitle && look->ShowViewTitle->TitleImageStructs)
        if (const I18NImage* title =
                I18NImage::Select(*look->ShowViewTitle->TitleImageStructs, I18NLoadingItem::SystemLanguage()))
            ShowViewTitle = title->Image;
    SummonShowViewEffect = look->ShowViewEffect;
}

// Kept apart from the full update so the page can bring prices and free pulls up to date right
// before a click is judged.
void SummonShowModelView::GetSummonButtonChange() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !_gdsSummon) return;
    SummonButtonProperties::GetSummonButtonChange(*_gdsSummon, UserDataUpdateManager::Time, *user);
}

void SummonShowModelView::RefreshSeasonHeroData() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!ThisMonthHaveSeasonHero || !_monthHero || !user) return;
    const int32_t n = user->MonthHeroSummonTimes;
    int32_t rate = _monthHero->Rate;
    // Up to and including the limit, the rate comes from the display table by pulls made, and a
    // count the table lacks shows 0. Past the limit the entry's own rate is used.
    if (_monthHero->UpperLimit >= n) {
        const GdsSetting* setting = GdsManager::GdsSetting();
        const int32_t* shown = setting ? setting->MonthHeroRateForDisplay.get(n) : nullptr;
        rate = shown ? *shown : 0;
    }
    // Rates are stored in hundredths of a percent: 150 becomes 1.5 and shows as "1.50%".
    SeasonHeroRate = base::Format("{0:f2}%", static_cast<float>(rate) / 100.0f);
}

void SummonShowModelView::SummonButtonClick(int32_t timesIndex, const std::string& summonId) {
    const int64_t t = UserDataUpdateManager::Time;
    // Each button may have settled on a different cost alternative, so the one worked out for this
    // size is taken. Any other index keeps the previous choice.
    if (timesIndex == 2)
        _costIndex = _costIndex30;
    else if (timesIndex == 1)
        _costIndex = _costIndex10;
    else if (timesIndex == 0)
        _costIndex = _costIndex1;
    const std::shared_ptr<::UserData> user = UserData();
    // The request names the pool it was made for. If the page has turned to another since, nothing
    // is sent.
    if (summonId != SummonId || !user) return;
    std::make_shared<UserSummonCommand>(t, user, SummonId, timesIndex, _costIndex)->Execute();
}
