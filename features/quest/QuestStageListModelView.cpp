/*
 * Gathers what the stage list shows for the focused quest set. UpdateInternalData copies the
 * focus, finds the held set and its design, then lets UpdateLevel fill Easy, Normal and Hard in
 * turn, stopping after the levels the set's kind has. While doing so it may move the selection to
 * a later level, which also changes the static focus in QuestSetItemModelView that the single
 * stage items read. The stage lists are pointers into the design records, not copies.
 */
#include "features/quest/QuestStageListModelView.h"

#include <memory>

#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

// Gives null alike for a missing list, an index outside it and an id without a record, so callers
// need a single check.
const GdsProvince* ProvinceAt(const std::vector<std::string>* provinces, int32_t index) {
    if (!provinces || index < 0 || index >= static_cast<int32_t>(provinces->size())) return nullptr;
    return OptionalRecord(GdsManager::IdProvinceDictionary, (*provinces)[static_cast<size_t>(index)]);
}

// Points at the vector inside the optional, so the result is good only while the design record
// holding it lives.
const std::vector<std::string>* ListOrNull(const std::optional<std::vector<std::string>>& list) {
    return list ? &*list : nullptr;
}

}  // namespace

void QuestStageListModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    // Set and level follow the focus before the checks below, so they are up to date even when the
    // rest keeps its old values.
    QuestSetEnum = QuestSetItemModelView::FocusedQuestSetEnum;
    SelectQuestProvinceEnum = QuestSetItemModelView::FocusQuestProvinceEnum;

    // The screen may outlive its set (the automatic completion removes it while the list is open): what needs
    // the set or its design keeps its value.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::string id = QuestSetItemModelView::FocusedQuestSetId.value_or(std::string());
    if (id.empty() || !user || !user->QuestSets) return;
    auto held = user->QuestSets->find(id);
    if (held == user->QuestSets->end()) return;
    const PlayerQuestSet& set = held->second;
    const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, id);
    if (!design) return;
    // One index serves all levels: entry p of each level's list is that level's province for the
    // current quest.
    const int32_t p = set.ProvinceIndex;

    if (const GdsProvince* easy = ProvinceAt(&design->EasyQuestList, p))
        QuestTitle = I18N::GetString(easy->DisplayName);
    // An end at 500 and a server time of 620 leave -120.
    LeftTime = base::WrapSub(user->GetNextQuestTime(id), UserDataUpdateManager::Time);
    QuestType = design->QuestType;

    // A level whose province cannot be found counts as not cleared and is never selected automatically.
    const bool easyDone = UpdateLevel(QuestProvinceEnum::Easy, &design->EasyQuestList, p, set) &&
                          user->CheckQuestSetComplete(id, QuestProvinceEnum::Easy);
    // A single set has only Easy, so the members of the later levels are not touched.
    if (QuestSetEnum == ::QuestSetEnum::Single) return;

    // Found and done are kept apart: a missing province also makes normalDone false, and without
    // normalFound that would read as a level still to be cleared.
    const bool normalFound = UpdateLevel(QuestProvinceEnum::Normal, ListOrNull(design->NormalQuestList), p, set);
    const bool normalDone = normalFound && user->CheckQuestSetComplete(id, QuestProvinceEnum::Normal);
    // This runs on each update, so while Easy is cleared and Normal is not, the selection returns
    // to Normal.
    if (normalFound && easyDone && !normalDone) SwitchSelectModes(QuestProvinceEnum::Normal);
    if (QuestSetEnum == ::QuestSetEnum::Double) return;

    const bool hardFound = UpdateLevel(QuestProvinceEnum::Hard, ListOrNull(design->HardQuestList), p, set);
    const bool hardDone = hardFound && user->CheckQuestSetComplete(id, QuestProvinceEnum::Hard);
    // Needs normalDone where the switch above needs its opposite, so one update makes at most one
    // switch. A Normal level without a province also keeps Hard from being selected.
    if (hardFound && easyDone && normalDone && !hardDone) SwitchSelectModes(QuestProvinceEnum::Hard);
}

bool QuestStageListModelView::UpdateLevel(QuestProvinceEnum level, const std::vector<std::string>* provinces,
                                          int32_t index, const PlayerQuestSet& set) {
    const GdsProvince* province = ProvinceAt(provinces, index);
    // Leaves before the first write, which is what keeps the level's old members intact on false.
    if (!province) return false;
    const OptDict<Stage>& records = set.StagesOf(level);
    const int32_t recorded = records ? static_cast<int32_t>(records->size()) : 0;
    // Three recorded stages give index 2, the newest one; one record, none or a missing dictionary
    // give 0.
    const int32_t stageIndex = recorded > 0 ? recorded - 1 : 0;
    // Starts at the Easy path; the Normal and Hard cases redirect it, so the assignment after the
    // switch serves all levels.
    std::string* path = &EasyStageTemplatePath;
    switch (level) {
        case QuestProvinceEnum::Easy:
            EasyStageIndex = stageIndex;
            // The address of the record's own list is stored, so the pointer depends on the
            // province record staying in place.
            EasyStageList = &province->Stages;
            break;
        case QuestProvinceEnum::Normal:
            NormalStageIndex = stageIndex;
            NormalStageList = &province->Stages;
            path = &NormalStageTemplatePath;
            break;
        case QuestProvinceEnum::Hard:
            HardStageIndex = stageIndex;
            HardStageList = &province->Stages;
            path = &HardStageTemplatePath;
            break;
    }
    if (!province->Stages.empty())
        if (const GdsStage* first = OptionalRecord(GdsManager::IdStageDictionary, province->Stages.front()))
            *path = first->PreviewImg;
    // Means that the province was found, even if it lists no stages or its first stage has no
    // record and the path kept its old value.
    return true;
}

// Both copies of the level are written together. If only the model's changed, the next update
// would overwrite it with the old focus, and the stage items would go on computing their state for
// the old level.
void QuestStageListModelView::SwitchSelectModes(QuestProvinceEnum level) {
    SelectQuestProvinceEnum = level;
    QuestSetItemModelView::FocusQuestProvinceEnum = level;
}

// A value other than Hard or Normal falls back to Easy, here and in the two getters below.
int32_t QuestStageListModelView::StageIndexOf(QuestProvinceEnum level) const {
    return level == QuestProvinceEnum::Hard     ? HardStageIndex
           : level == QuestProvinceEnum::Normal ? NormalStageIndex
                                                : EasyStageIndex;
}

// The result can be null, as a level has no list until UpdateLevel has found a province for it.
const std::vector<std::string>* QuestStageListModelView::StageListOf(QuestProvinceEnum level) const {
    return level == QuestProvinceEnum::Hard     ? HardStageList
           : level == QuestProvinceEnum::Normal ? NormalStageList
                                                : EasyStageList;
}

// Refers to the member itself, so a later update can change the text behind a reference that is
// kept.
const std::string& QuestStageListModelView::TemplatePathOf(QuestProvinceEnum level) const {
    return level == QuestProvinceEnum::Hard     ? HardStageTemplatePath
           : level == QuestProvinceEnum::Normal ? NormalStageTemplatePath
                                                : EasyStageTemplatePath;
}
