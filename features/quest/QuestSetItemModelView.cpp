/*
 * Derives what one quest set displays from the player's held set and its design record, and keeps
 * the one focus shared by the quest screens. UpdateInternalData reads and stores silently, while
 * the focus setters write the statics and then raise FocusQuestChangeEvent. Each activated model
 * answers that event with its own data change, so one focus change reaches all of them. Deactivate
 * ends that link.
 */
#include "features/quest/QuestSetItemModelView.h"

#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

void QuestSetItemModelView::Activate() {
    ModelViewBase::Activate();
    // Every shown item refreshes on a focus change, whichever set is focused.
    focusSubscription_ = FocusQuestChangeEvent.Subscribe([this](bool) { InvokeDataChangeEvent(); });
}

void QuestSetItemModelView::Deactivate() {
    ModelViewBase::Deactivate();
    focusSubscription_.Reset();
}

// Without user data, a held set or a design record it returns early, leaving the earlier values in
// place.
void QuestSetItemModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->QuestSets) return;
    auto held = user->QuestSets->find(questSetId_);
    if (held == user->QuestSets->end()) return;
    const PlayerQuestSet& set = held->second;
    const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, questSetId_);
    if (!design) return;

    // The kind starts at Single and is raised by each later level list that has entries. With easy
    // and normal lists but no hard one, the set ends as Double and is complete only if both levels
    // are cleared.
    QuestSetEnum = ::QuestSetEnum::Single;
    IsComplete = user->CheckQuestSetComplete(questSetId_, QuestProvinceEnum::Easy);
    // A later level is checked only while the earlier ones are cleared.
    if (design->NormalQuestList && !design->NormalQuestList->empty()) {
        QuestSetEnum = ::QuestSetEnum::Double;
        IsComplete = IsComplete && user->CheckQuestSetComplete(questSetId_, QuestProvinceEnum::Normal);
    }
    // Tested independently of the normal list, so a set with hard entries is Treble even if its
    // normal list is missing or empty.
    if (design->HardQuestList && !design->HardQuestList->empty()) {
        QuestSetEnum = ::QuestSetEnum::Treble;
        IsComplete = IsComplete && user->CheckQuestSetComplete(questSetId_, QuestProvinceEnum::Hard);
    }

    // A current index outside the easy list names no province: the names and icon stay as they were.
    if (set.ProvinceIndex >= 0 && set.ProvinceIndex < static_cast<int32_t>(design->EasyQuestList.size())) {
        const std::string& provinceId = design->EasyQuestList[static_cast<size_t>(set.ProvinceIndex)];
        if (const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, provinceId)) {
            DisplayName = I18N::GetString(province->DisplayName);
            Title = I18N::GetString(province->Title);
            // A province without an icon path clears the icon to an empty string, so the previous
            // province's icon is not kept.
            IconPath = province->IconPath.value_or(std::string());
        }
    }
    // An end time of 1000 at server time 940 leaves 60; at 1010 it gives -10.
    LeftTime = base::WrapSub(user->GetNextQuestTime(questSetId_), UserDataUpdateManager::Time);
    IsNew = set.IsNew;
}

// All three statics are written before the event is raised, so that handlers reading them see the
// new set, level and kind together.
void QuestSetItemModelView::SetFocusedQuest(std::string questSetId, QuestProvinceEnum level, ::QuestSetEnum kind) {
    FocusedQuestSetId = std::move(questSetId);
    FocusQuestProvinceEnum = level;
    FocusedQuestSetEnum = kind;
    FocusQuestChangeEvent.Invoke(true);
}

void QuestSetItemModelView::SetNotFocused() {
    FocusedQuestSetId.reset();
    FocusQuestChangeEvent.Invoke(false);
}

// Resets the focus without raising the event, so no model is told to refresh.
void QuestSetItemModelView::ResetStaticFields() {
    FocusQuestChangeEvent.Clear();
    FocusedQuestSetId.reset();
    FocusQuestProvinceEnum = QuestProvinceEnum::Easy;
}
