/*
 * Resolves one stage of a special quest season from the design tables and holds what a list item
 * shows about it. SetData walks from season to province to stage and stores the result, while
 * RefreshItemStatus later recomputes the player-dependent status from those stored ids. Both tell
 * listeners through the data change event.
 */
#include "features/events/spseason/SpQuestStageItemModelView.h"

#include <exception>
#include <memory>

#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

// Bounds-checked access: in a list of 3, index 2 gives the last element, while 3 and -1 give null.
// The pointer refers into the list itself.
template <class T>
const T* At(const std::vector<T>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

// The first province of a season's schedule entry; null when the design lacks one of the steps.
const std::string* ScheduledProvince(const std::string& seasonId, int32_t index, int32_t provinceIndex) {
    const GdsSPSeasons* season = OptionalRecord(GdsManager::IdSPSeasonsDictionary, seasonId);
    const auto* difficulty = season ? At(season->Schedules, index) : nullptr;
    // Two checks are needed, since the index can be out of range and the entry found can itself be
    // null.
    if (!difficulty || !*difficulty) return nullptr;
    const auto* schedule = At((*difficulty)->ProvinceSchedule, provinceIndex);
    if (!schedule || !*schedule || (*schedule)->Province.empty()) return nullptr;
    return &(*schedule)->Province.front();
}

}  // namespace

void SpQuestStageItemModelView::SetData(const std::string& questId, const std::string& seasonId, int32_t provinceIndex,
                                        int32_t index, int32_t stageIndex, SpQuestStageListBoardViewPageType pageType) {
    QuestSetId = questId;
    SeasonSetId = seasonId;
    ProvinceIndex = provinceIndex;
    StageIndex = stageIndex;
    StageListBoardViewPageType = pageType;
    const std::string* provinceId = ScheduledProvince(seasonId, index, provinceIndex);
    // Copied, and emptied when the lookup fails, so no province of an earlier item remains.
    ProvinceId = provinceId ? *provinceId : std::string();
    const GdsSPProvinces* province =
        provinceId ? OptionalRecord(GdsManager::IdSPProvincesDictionary, *provinceId) : nullptr;
    const std::string* stageId = province ? At(province->Stages, stageIndex) : nullptr;
    if (!stageId) {
        engine::Log::Error("SpQuestStageItemModelView: no stage " + std::to_string(stageIndex) + " of province " +
                           std::to_string(provinceIndex) + " of schedule " + std::to_string(index) + " of season " +
                           seasonId);
        // The ids and indexes of the new position are already stored, but the stage is cleared and
        // no change event is raised.
        ClearStage();
        return;
    }
    _stageId = *stageId;
    CurStage = OptionalRecord(GdsManager::IdStageDictionary, *stageId);
    // A missing stage record is only logged. The event still follows, so listeners must accept a
    // null CurStage.
    if (!CurStage) engine::Log::Error("SpQuestStageItemModelView: not found data with Id:" + *stageId);
    InvokeDataChangeEvent();
}

void SpQuestStageItemModelView::UpdateInternalData() {
    if (!SeasonSetId) return;
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    if (user && _stageId) {
        // If the status lookup throws, the error is logged and QuestStageEnum keeps its previous
        // value, while the province part below still runs.
        try {
            QuestStageEnum =
                user->GetSpQuestPvePlotOpenEnum(QuestSetId, *SeasonSetId, DifficultyIndex(StageListBoardViewPageType),
                                                ProvinceIndex, *_stageId, StageIndex);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("SpQuestStageItemModelView: ") + e.what());
        }
    }
    if (const GdsSPProvinces* province = OptionalRecord(GdsManager::IdSPProvincesDictionary, ProvinceId)) {
        // StageIndex counts from 0, so in a province of 5 stages index 4 is the last (4 + 1 = 5).
        // If the province is not found, IsLast and StartDrama stay as they were.
        IsLast = static_cast<int32_t>(province->Stages.size()) == StageIndex + 1;
        StartDrama = province->StartDrama;
    }
}

// Recomputes before notifying, so listeners read the new status.
void SpQuestStageItemModelView::RefreshItemStatus() {
    UpdateInternalData();
    InvokeDataChangeEvent();
}

void SpQuestStageItemModelView::Selected() {
    SelectedSeasonId = SeasonSetId;
    SelectedQuestSetId = QuestSetId;
    SelectedStageListBoardViewPageType = StageListBoardViewPageType;
}

// Only the stage is dropped here in addition to what the base clears.
void SpQuestStageItemModelView::ClearData() {
    ModelViewBase::ClearData();
    ClearStage();
}

// Id and record are cleared together, so UpdateInternalData skips the status lookup until a stage
// is set again.
void SpQuestStageItemModelView::ClearStage() {
    _stageId.reset();
    CurStage = nullptr;
}
