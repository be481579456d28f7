/*
 * Computes what one pool entry shows from the pool record, its display setting in force, the
 * global settings and the player's data. The display setting supplies the look, the settings and
 * the player's area decide the hero marks, and the player's items and summon record decide the
 * free panel. The computed flag is lowered first and raised only at the end, so an early return
 * leaves the entry marked as not computed.
 */
#include "features/summon/SummonItemModelView.h"

#include <algorithm>

#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/records/summon/SummonDisplaySetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/MonthHero.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "startup/loading/I18NLoadingItem.h"

namespace {

// The key of the guide pool's free first single pull in the player's summon record.
constexpr const char* kFirstPullKey = "1";

}  // namespace

void SummonItemModelView::UpdateInternalData() {
    _computed = false;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const GdsSummon* pool = OptionalRecord(GdsManager::IdSummonDictionary, _id);
    if (!user || !pool) {
        engine::Log::Error("SummonItemModelView: the summon pool \"" + _id + "\" is not in the summon table");
        return;
    }
    const int64_t now = UserDataUpdateManager::Time;
    const SummonDisplaySetting* look = pool->GetCurrentScheduleDisplaySetting(now);
    if (!look) {
        engine::Log::Error("SummonItemModelView: the summon pool \"" + _id + "\" has no display setting in force");
        return;
    }
    const GdsSetting* setting = GdsManager::GdsSetting();
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user->KingdomId);
    // Not fatal: the area stays empty, and the rest of the entry is still filled in.
    if (!kingdom) engine::Log::Error("SummonItemModelView: no kingdom record \"" + user->KingdomId + "\"");
    const std::string area = kingdom ? kingdom->OpArea : std::string();

    // Month-hero marks: over every group of the area, the last entry in force decides.
    CanGetMonthHero = CanGetSeasonHero = false;
    if (setting && setting->AreaMonthHeroes && pool->CanGetMonthHero(now))
        for (const auto& group : setting->AreaMonthHeroes->AreaMonthHeroData) {
            if (!group || std::ranges::find(group->OpAreaList, area) == group->OpAreaList.end()) continue;
            for (const auto& entry : group->MonthHeroData)
                if (entry.StartTime <= now && now <= entry.EndTime) {
                    CanGetMonthHero = entry.ExtraLoot.empty();
                    CanGetSeasonHero = !entry.ExtraLoot.empty();
                }
        }

    TemplatePath = look->ItemTemplate;
    SummonBg = look->Bg;
    SummonFrame = look->Frame;
    SummonEffect = look->Effect;
    SummonRateDesc = look->RateDescription;
    SummonCountDownColor = look->CountdownColor;
    BiographyHeroPreviewImg = look->BiographyHeroPreviewImg;
    BiographyHeroPreviewName = look->BiographyHeroPreviewName;
    SummonPreviewHero = pool->PreviewHero;
    if (!look->PreviewHeroes.empty()) SummonPreviewHeroesId = look->PreviewHeroes.front();
    SummonCountDown = pool->ShowCountDown;
    SummonShowFree = pool->DailyDraw;

    if (look->TitleImages && look->TitleImages->TitleImageStructs)
        if (const I18NImage* title =
                I18NImage::Select(*look->TitleImages->TitleImageStructs, I18NLoadingItem::SystemLanguage()))
            SummonTitleImage = title->Image;

    if (SummonCountDown) {
        // The window in force, else the first; a pool without windows keeps no end.
        int32_t index = 0;
        const SummonTimeLimits* limits = pool->SummonTimeLimits.get();
        // The window is chosen by the user data's update time, not by the current time used for
        // the display setting.
        if (limits) limits->InTimeLimits(user->UpdateTime, index);
        // The index is checked against the list, so an empty list gives an end time of 0 instead
        // of an out-of-range read.
        const bool inside = limits && index >= 0 && static_cast<size_t>(index) < limits->TimeLimits.size();
        EndTime = inside ? limits->TimeLimits[static_cast<size_t>(index)].second : 0;
    }
    if (SummonShowFree) SummonLastFreeTime = user->SummonLastFreeTime;

    // Free panel: pulls the held tickets pay for, over the single and the ten pull.
    int64_t pulls = 0;
    if (pool->SummonCosts)
        for (size_t list = 0; list < 2 && list < pool->SummonCosts->CostList.size(); ++list) {
            const auto& costs = pool->SummonCosts->CostList[list].CostList;
            if (!costs) continue;
            for (const auto& cost : *costs) {
                if (!cost || !cost->CostItemList || cost->CostItemList->empty()) continue;
                const ItemNumberGroup& group = cost->CostItemList->front();
                // Whole pulls only, and a price of 0 is skipped to avoid dividing by it. The same
                // tickets count in both lists: 25 held at prices of 1 and 10 add 25 + 2 = 27. The
                // sum is therefore no real number of pulls, and only whether it is above zero
                // matters.
                if (group.ItemNumber != 0) pulls += user->GetItemCountByItemId(group.ItemId) / group.ItemNumber;
            }
        }
    ShowFreePanl = pulls > 0;
    // A guide pool also shows the panel until its first pull is taken, whatever tickets are held.
    // This step can only turn the panel on, never off.
    if (setting && std::ranges::find(setting->ServerGuideSummon, _id) != setting->ServerGuideSummon.end()) {
        const SummonClass* record = user->SummonDictionary ? user->SummonDictionary->get(_id) : nullptr;
        const bool* first =
            record && record->PoolFirstDictionary ? record->PoolFirstDictionary->get(kFirstPullKey) : nullptr;
        const int32_t* times = user->SummonTimes ? user->SummonTimes->get(_id) : nullptr;
        // Taken needs the flag to be present and true, and the pull count, if there is one, to be
        // above zero. With no summon record, or with the flag set and a count of 0, the first pull
        // still counts as available.
        const bool taken = first && *first && (!times || *times > 0);
        if (!taken) ShowFreePanl = true;
    }

    IsElementPool = setting && std::ranges::find(setting->ElementalPools, _id) != setting->ElementalPools.end();
    SummonElementalDuration = setting ? setting->ElementalDuration : 0;
    // Set last, once every field above has been worked out.
    _computed = true;
}
