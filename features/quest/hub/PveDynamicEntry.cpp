/*
 * Shows progress and remaining time for one quest set and opens that set on a tap. SetData keeps
 * the id, InitData works out the kind, progress text and remaining time from the player and the
 * design record, and Refresh puts them on the widgets. OnClick looks the held set up again but
 * reuses the kind and the easy-level result from InitData, so SetData has to come first. The
 * opening dialogue is guarded by a flag in the engine settings.
 */
#include "features/quest/hub/PveDynamicEntry.h"

#include <exception>
#include <memory>

#include "features/quest/QuestSelections.h"
#include "features/quest/QuestSetItemView.h"
#include "features/quest/hub/PveHubData.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

const PlayerQuestSet* HeldSet(const UserData* user, const std::string& id) {
    // The result points into the player's own map, so callers use it within one call and do not
    // keep it.
    if (!user || !user->QuestSets) return nullptr;
    auto it = user->QuestSets->find(id);
    return it == user->QuestSets->end() ? nullptr : &it->second;
}

// A level without a stage dictionary counts as 0 recorded stages.
int32_t StageCount(const OptDict<Stage>& stages) { return stages ? static_cast<int32_t>(stages->size()) : 0; }

// A missing list and an empty one both mean that the set lacks that level.
bool NotEmpty(const std::optional<std::vector<std::string>>& list) { return list && !list->empty(); }

// Written straight into the quest screens' focus: the hub does not announce it to the quest scene.
void FocusAndOpen(const std::string& id, QuestSetEnum kind, bool easyComplete) {
    // The focus is static state shared with the stage list, so it has to be written before ShowUi
    // for the list to find it on opening.
    QuestSetItemModelView::FocusedQuestSetId = id;
    QuestSetItemModelView::FocusQuestProvinceEnum =
        kind == QuestSetEnum::Double && easyComplete ? QuestProvinceEnum::Normal : QuestProvinceEnum::Easy;
    QuestSetItemModelView::FocusedQuestSetEnum = kind;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(QuestSetItemView::QuestStageListView);
}

}  // namespace

void PveDynamicEntry::OnEnable() {
    clickToken_ = PlinthUtils::Utility::AddButtonClickListener(QuestButton, [this] { OnClick(); });
}

void PveDynamicEntry::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(QuestButton, clickToken_);
    clickToken_ = 0;
}

void PveDynamicEntry::SetData(const std::any& data) {
    // The pointer form of any_cast gives null on another type instead of throwing. The match is
    // exact: a std::any holding a const char* is ignored.
    const std::string* id = std::any_cast<std::string>(&data);
    if (!id) return;
    _questSetId = *id;
    InitData();
    Refresh();
}

void PveDynamicEntry::InitData() {
    const UserData* user = pve_hub::HeldPlayer();
    const PlayerQuestSet* set = HeldSet(user, _questSetId);
    // HeldSet gives null without a player, so past this check user is known to be valid as well.
    if (!set) return;
    const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, _questSetId);
    // Without a design record both flags are false and the set is treated as Single.
    const bool hasNormal = design && NotEmpty(design->NormalQuestList);
    const bool hasHard = design && NotEmpty(design->HardQuestList);

    _questSetEnum = QuestSetEnum::Single;
    _isEasyComplete = user->CheckQuestSetComplete(_questSetId, QuestProvinceEnum::Easy);
    _isNormalComplete = false;
    if (hasNormal) {
        _questSetEnum = QuestSetEnum::Double;
        _isNormalComplete = user->CheckQuestSetComplete(_questSetId, QuestProvinceEnum::Normal);
    }
    // Tested last, so a set with a hard list becomes Treble even if Double was chosen above.
    if (hasHard) _questSetEnum = QuestSetEnum::Treble;

    // A level the set lacks does not hold it back: with neither a normal nor a hard list,
    // finishing the easy level is enough.
    const bool passed = _isEasyComplete && (!hasNormal || _isNormalComplete) &&
                        (!hasHard || user->CheckQuestSetComplete(_questSetId, QuestProvinceEnum::Hard));
    // The first unfinished level names the text, and the number is its recorded stages plus one.
    // With the easy level unfinished and 4 easy stages recorded, the text ends in 5.
    if (passed)
        _progressText = I18N::GetString("quest_passed");
    else if (!_isEasyComplete)
        _progressText = I18N::GetString("quest_difficulty_2") + std::to_string(StageCount(set->EasyStages) + 1);
    else if (!_isNormalComplete)
        _progressText = I18N::GetString("quest_difficulty_3") + std::to_string(StageCount(set->NormalStages) + 1);
    else
        _progressText = I18N::GetString("quest_difficulty_4") + std::to_string(StageCount(set->HardStages) + 1);

    // A remaining span, not a point in time. It is correct only as of this call, which is why
    // SetData runs Refresh directly afterwards.
    _countDownTime = user->GetNextQuestTime(_questSetId) - pve_hub::Now();
}

void PveDynamicEntry::Refresh() {
    if (engine::Text* text = ProgressText.Get()) text->text = _progressText;
    if (::ShowTimeText* time = CountDownTime.Get()) {
        // The timer may outlast the entry, so the callback checks a Ref before hiding the node.
        engine::Ref<PveDynamicEntry> self(this);
        time->SetTime(
            _countDownTime, true,
            [self] {
                if (PveDynamicEntry* entry = self.Get()) entry->GetNode()->SetActive(false);
            },
            false);
    }
}

void PveDynamicEntry::OnClick() {
    const UserData* user = pve_hub::HeldPlayer();
    const PlayerQuestSet* set = HeldSet(user, _questSetId);
    if (!set) return;
    const std::string key = std::string(QuestListView::QuestBegin) + QuestListView::GetSavedQuestKey(_questSetId);
    engine::Settings* settings = engine::Engine::CurrentSettings();
    // Copied for the callback below, which runs after the dialogue, when this entry may be gone or
    // may show another set.
    const std::string id = _questSetId;
    const QuestSetEnum kind = _questSetEnum;
    const bool easyComplete = _isEasyComplete;
    // A recorded easy stage skips the dialogue even if the flag was never stored, for instance
    // with flag 0 and 2 stages. Without settings, only the stage count decides.
    if ((settings && settings->GetInt(key, 0) != 0) || StageCount(set->EasyStages) > 0) {
        FocusAndOpen(id, kind, easyComplete);
        return;
    }
    std::string drama;
    // A failure to find the dialogue must not block the set, so it is logged and the stage list
    // opens anyway. The flag stays unset on that path, and the next tap tries again.
    try {
        drama = set->GetBeginDramaId();
    } catch (const std::exception& error) {
        engine::Log::Error("PveDynamicEntry: no opening dialogue for quest set " + id + ": " + error.what());
        FocusAndOpen(id, kind, easyComplete);
        return;
    }
    ViewHelper::ShowStoryLineView(drama, [id, kind, easyComplete] { FocusAndOpen(id, kind, easyComplete); });
    // Stored as the dialogue starts, so leaving it half-way does not replay it.
    if (settings) settings->SetInt(key, 1);
}

void PveDynamicEntry::Register() {
    using engine::AddField;
    using V = PveDynamicEntry;
    // PhaseNone is used here, where the hub's other item views register with PhaseEndOfFrame.
    auto& type = engine::ComponentRegistry::Instance().Register<V>("PveDynamicEntry", engine::PhaseNone);
    AddField(type, "EntryTitle", &V::EntryTitle);
    AddField(type, "ProgressText", &V::ProgressText);
    AddField(type, "CountDownTime", &V::CountDownTime);
    AddField(type, "QuestButton", &V::QuestButton);
}
