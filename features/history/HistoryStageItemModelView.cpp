/*
 * Fills one stage entry from the player's data and the game tables, and can record that entry as
 * the picked stage. The refresh goes from romance to season, province and stage, each record
 * giving the key or list for the next, and returns at the first gap: what was set before it is
 * new, the rest keeps its earlier value. Select copies the entry's own fields into the shared
 * statics, so its season is only known once a refresh has found the romance.
 */
#include "features/history/HistoryStageItemModelView.h"

#include "base/NumberParse.h"
#include "battle/flow/PveFightCommand.h"
#include "features/history/BookModelView.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

void HistoryStageItemModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (RomanceId.empty() || ProvinceIndex < 0 || StageIndex < 0 || !user) return;
    // 1.
    StageOpenEnum = PveFightCommand::GetHistoryPvePlotOpenEnum(user.get(), RomanceId, ProvinceIndex, StageIndex,
                                                               GdsEnumStageMode::Easy);
    // 2.
    const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, RomanceId);
    if (!romance) return;
    Season = romance->Chapter;
    const GdsSeason* season = OptionalRecord(GdsManager::IdSeasonDictionary, romance->Chapter);
    // The index is not negative here, so the cast cannot wrap; with 3 provinces, index 3 stops at
    // this line.
    if (!season || static_cast<size_t>(ProvinceIndex) >= season->Provinces.size()) return;
    const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, season->Provinces[ProvinceIndex]);
    if (!province || static_cast<size_t>(StageIndex) >= province->Stages.size()) return;
    const std::string& stageId = province->Stages[StageIndex];
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, stageId);
    if (!stage) return;
    // 3.
    MaxRewardItemCount = BookModelView::GetHistoryStageAllRewardCount(stageId);
    CurRewardItemCount = BookModelView::GetHistoryStageGainRewardsCount(stageId);
    StageTitle = I18N::GetString(stage->Title);
    // 4.
    const GdsHistorySetting* setting = OptionalRecord(GdsManager::IdHistorySettingDictionary, "1");
    const GdsItem* item = setting ? OptionalRecord(GdsManager::IdItemDictionary, setting->RewardItemId) : nullptr;
    if (!item) return;
    RewardItemIcon = item->IconPath;
    // A stage without skills gives an empty list, which clears the skills of a stage shown before.
    StageSkills = stage->StageSkills.value_or(std::vector<std::shared_ptr<GdsStageSkill>>{});
    LordSkills = stage->LordSkills.value_or(std::vector<std::shared_ptr<GdsStageSkill>>{});
}

void HistoryStageItemModelView::Select() {
    SelectRomanceId = RomanceId;
    SelectProvinceIndex = ProvinceIndex;
    SelectStageIndex = StageIndex;
    SelectSeason = base::TryParseInt32(Season).value_or(-1);
}
