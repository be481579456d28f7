/*
 * Computes what the summon screen shows from the player, the settings tables and the server time.
 * SetData marks the model ready and raises the change; UpdateInternalData then runs InitData,
 * which picks the area's month-hero entry, sorts it into month hero or season hero and fills the
 * pool list. RefreshSeasonHeroInfo runs inside InitData once the two flags are settled, as it
 * relies on them and on MonthHeroData. Several fields keep earlier values when their branch is
 * skipped, so readers must check HaveMonthHero or HaveSeasonHero first.
 */
#include "features/summon/SummonModelView.h"

#include "base/CompositeFormat.h"
#include "features/summon/UserSummonCommand.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "gamedata/records/summon/SummonDisplaySetting.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "startup/loading/I18NLoadingItem.h"

namespace {

// The first picture for the game language, else the last "999" one, else the first; empty for none.
std::string TitleFor(const AreaMonthHeroStruct::AreaMonthHeroesStruct& entry) {
    if (!entry.TitleImages || entry.TitleImages->TitleImageStructs.empty()) return {};
    const auto& titles = entry.TitleImages->TitleImageStructs;
    const std::string language = std::to_string(I18NLoadingItem::SystemLanguage());
    const std::string* fallback = nullptr;
    for (const auto& title : titles) {
        if (title.Language == language) return title.Image;
        // The search goes on after an any-language picture, because an exact match further down
        // still wins. The pointer refers into the entry's own list and is valid only as long as
        // that entry.
        if (title.Language == I18NImage::AnyLanguage) fallback = &title.Image;
    }
    return fallback ? *fallback : titles.front().Image;
}

}  // namespace

void SummonModelView::SetData() {
    // The flag is set before the change is raised, so that DataReady already answers true to
    // whoever reacts to it.
    _loadDataFinish = true;
    InvokeDataChangeEvent();
}

void SummonModelView::UpdateInternalData() {
    // InitData must come first: it decides HaveMonthHero, on which the guarantee figures below
    // depend. For a season hero or no hero these figures are not updated.
    InitData();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (HaveMonthHero && user) {
        ShowMonthHeroTip = user->GuaranteeMonthHero();
        HaveSummonMonthHeroTimes = user->MonthHeroSummonTimes;
        HaveGetMonthHero = user->MonthHeroGainedTimes > 0;
    }
}

void SummonModelView::InitData() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Both flags are cleared first, so a player without an entry in force does not keep the last
    // one's panels. Without a player the method stops here and the pool list stays as it was.
    HaveMonthHero = HaveSeasonHero = false;
    if (!user) return;
    const int64_t now = UserDataUpdateManager::Time;
    // A missing kingdom record costs the hero panels alone: the error is logged, the area lookup
    // is skipped, and the pool list below is still filled.
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user->KingdomId);
    if (!kingdom) engine::Log::Error("SummonModelView: no kingdom record \"" + user->KingdomId + "\"");
    const GdsSetting* setting = GdsManager::GdsSetting();
    if (kingdom && setting)
        if (std::optional<AreaMonthHeroStruct::AreaMonthHeroesStruct> entry =
                setting->GetMonthHeroData(kingdom->OpArea, now)) {
            MonthHeroData = *entry;
            // The entry's extra loot decides its kind: none makes it a month hero, some makes it a
            // season hero. The two flags are therefore not true together.
            HaveMonthHero = MonthHeroData.ExtraLoot.empty();
            HaveSeasonHero = !MonthHeroData.ExtraLoot.empty();
        }
    if (HaveMonthHero || HaveSeasonHero) {
        SummonMonthHeroTimesCanGain = MonthHeroData.UpperLimit;
        MonthHeroNamePath = TitleFor(MonthHeroData);
        HeroBaseId = MonthHeroData.HeroId;
        EndTime = MonthHeroData.EndTime;
        BgPath = MonthHeroData.BgPath;
        MonthHeroImage = MonthHeroData.HeroImage;
        if (const GdsHero* hero = OptionalRecord(GdsManager::IdHeroDictionary, HeroBaseId)) {
            HeroStars = hero->Star;
            HeroDisPlayName = hero->DisplayName;
            HeroIcon = hero->Avatar;
            MonthHeroElement = hero->Element;
        } else {
            // The panels are left out; the list still shows.
            engine::Log::Error("SummonModelView: the month hero \"" + HeroBaseId + "\" has no hero record");
            HaveMonthHero = HaveSeasonHero = false;
        }
    }
    // Called after the hero record check, since that check may clear HaveSeasonHero, in which case
    // this returns at once.
    RefreshSeasonHeroInfo();
    // The summon command checks the same pool list the screen shows.
    UserSummonCommand::IsGuideSummonPoolList = TutorialManager::IsGuiding;
    UserData::GetSummonPoolData(SummonList, *user, now, user->KingdomId, TutorialManager::IsGuiding);
}

void SummonModelView::RefreshSeasonHeroInfo() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!HaveSeasonHero || !user) return;
    const int32_t n = user->MonthHeroSummonTimes;
    int32_t rate = MonthHeroData.Rate;
    // Up to and including the upper limit the rate comes from the display table by the number of
    // pulls made, and a count missing there shows 0. Beyond the limit the entry's own Rate
    // applies.
    if (n <= MonthHeroData.UpperLimit) {
        const GdsSetting* setting = GdsManager::GdsSetting();
        const int32_t* shown = setting ? setting->MonthHeroRateForDisplay.get(n) : nullptr;
        rate = shown ? *shown : 0;
    }
    // Rates are held in hundredths of a percent, so 150 is shown as "1.50%".
    SeasonHeroRate = base::Format("{0:f2}%", static_cast<float>(rate) / 100.0f);

    const int32_t done = user->SummonExtraLoot ? user->SummonExtraLoot->SummonNum : 0;
    int32_t previous = 0;
    // The call also fills previous, the count from which the found tier's progress is measured. No
    // extra-loot record for the player counts as 0 pulls.
    const auto* tier = MonthHeroData.GetSummonExtraLootBySummonNum(done, previous);
    // At or beyond the last tier the extra-loot values stay as they were.
    if (!tier) return;
    int32_t min = 0, max = 0;
    SeasonHeroExtraLootYield = tier->GetYieldItemAndMinMaxNum(min, max);
    // The amount is given as a range in SeasonHeroExtraLootNum, so the item itself carries no
    // number of its own.
    if (SeasonHeroExtraLootYield) SeasonHeroExtraLootYield->Value = 0;
    SeasonHeroExtraLootNum = I18N::GetString("ui_random_num", {min, max});
    const int32_t progress = done - previous;
    const int32_t span = tier->SummonTimes - previous;
    // Progress is counted within the tier, not from the first pull. With 25 pulls done, previous
    // at 20 and the tier at 50, the text is "5/30" and the bar stands at about 0.17. The check on
    // span below keeps a tier of zero length from dividing by zero.
    SeasonHeroExtraLootProgress = base::Format("{0}/{1}", progress, span);
    SeasonHeroExtraLootRate = span != 0 ? static_cast<float>(progress) / static_cast<float>(span) : 0.0f;
    ShowRateUpArrow = user->MonthHeroGainedTimes == 0;

    // Names are looked up for two kinds of yield, an attribute wrapping an item and a hero. A null
    // yield fails both casts and passes through without a lookup.
    if (const auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(SeasonHeroExtraLootYield.get())) {
        if (const auto* item = dynamic_cast<const UnifiedAttrItem*>(attr->UnifiedAttr.get())) {
            if (const GdsItem* record = OptionalRecord(GdsManager::IdItemDictionary, item->Id))
                YieldName = I18N::GetString(record->DisplayName);
            else
                engine::Log::Error("SummonModelView: no item design \"" + item->Id + "\"");
        }
    } else if (const auto* hero = dynamic_cast<const YieldItemHero*>(SeasonHeroExtraLootYield.get())) {
        if (const GdsHero* record = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId.value_or("")))
            YieldName = I18N::GetString(record->DisplayName);
        else
            engine::Log::Error("SummonModelView: no hero design \"" + hero->BaseId.value_or("") + "\"");
    }
    // Built last, because it joins the range and progress texts made above.
    YieldDesc = SeasonHeroExtraLootNum + "\n" + I18N::GetString("ui_summon_progress") + ":" +
                SeasonHeroExtraLootProgress + "\n";
}
