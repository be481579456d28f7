/*
 * Turns a stage id into its design record and derives the stage's state, quest type and last flag
 * from the player's held quest set and that set's design. UpdateInternalData reads the set id and
 * index, so both have to be in place before the stage id is set. Selected copies the stage into
 * static fields, which outlive the item and stay until the next start or ResetStaticFields.
 */
#include "features/quest/QuestStageItemModelView.h"

#include <memory>

#include "battle/flow/PveFightCommand.h"
#include "features/quest/QuestSetItemModelView.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

// The pointer leads into the player's own map, so it is meant for use at once and not for keeping.
const PlayerQuestSet* HeldSet(const UserData* user, const std::string& id) {
    if (!user || !user->QuestSets) return nullptr;
    auto it = user->QuestSets->find(id);
    return it == user->QuestSets->end() ? nullptr : &it->second;
}

}  // namespace

void QuestStageItemModelView::SetStageId(const std::string& stageId) {
    _stageId = stageId;
    CurStage = OptionalRecord(GdsManager::IdStageDictionary, stageId);
    if (!CurStage) engine::Log::Error("QuestStageItemModelView: not found data with Id:" + stageId);
    InvokeDataChangeEvent();
}

void QuestStageItemModelView::UpdateInternalData() {
    if (QuestSetId.empty()) return;
    UserData* user = UserDataUpdateManager::UserDataInstance.get();
    // Computed ahead of the design and held-set checks below, so the state is refreshed even when
    // one of them ends the update early.
    QuestStageEnum = PveFightCommand::GetQuestPvePlotOpenEnum(user, QuestSetId, _stageId.value_or(""), StageIndex,
                                                              QuestSetItemModelView::FocusQuestProvinceEnum);
    const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, QuestSetId);
    if (!design) return;
    QuestType = design->QuestType;
    const PlayerQuestSet* set = HeldSet(user, QuestSetId);
    // ProvinceIndex comes from the player's data and the list from the design, so the index is
    // checked against both ends before it is used.
    if (!set || set->ProvinceIndex < 0 || set->ProvinceIndex >= static_cast<int32_t>(design->EasyQuestList.size()))
        return;
    const GdsProvince* easy = OptionalRecord(GdsManager::IdProvinceDictionary,
                                             design->EasyQuestList[static_cast<size_t>(set->ProvinceIndex)]);
    // With five stages, index 4 gives 4 + 1 == 5 and is the last; index 3 is not.
    if (easy) IsLast = StageIndex + 1 == static_cast<int32_t>(easy->Stages.size());
}

void QuestStageItemModelView::Selected() {
    SelectedStageId = _stageId.value_or("");
    SelectedQuestSetId = QuestSetId;
    const PlayerQuestSet* set = HeldSet(UserDataUpdateManager::UserDataInstance.get(), QuestSetId);
    // A set the player no longer holds records index 0.
    SelectedQuestIndex = set ? set->ProvinceIndex : 0;
}

// Dropping the id makes DataReady false; the static selection is left alone, so clearing an item
// does not lose a started fight.
void QuestStageItemModelView::ClearData() {
    ModelViewBase::ClearData();
    _stageId.reset();
    CurStage = nullptr;
}

void QuestStageItemModelView::ResetStaticFields() {
    SelectedStageId.clear();
    SelectedQuestSetId.clear();
    SelectedQuestIndex = 0;
}
