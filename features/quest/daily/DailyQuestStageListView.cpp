/*
 * Works out the state of each stage of one daily province and feeds the rows to a loop list.
 * SetData chooses the province, ShowProvince fills StageStatus, StageNew and StageCount, and only
 * then may RefreshList run, because OnGetItemByIndex reads those fields when the list asks for a
 * row. The province and weekday entered last are kept in DailyQuestViewHelper, which lets the
 * screen resume when it is opened without a province.
 */
#include "features/quest/daily/DailyQuestStageListView.h"

#include <memory>

#include "features/quest/daily/DailyQuestStageListItemBattle.h"
#include "features/quest/daily/DailyQuestStageListItemPass.h"
#include "features/quest/daily/DailyQuestViewHelper.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "player/records/QuestRecords.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using Helper = DailyQuestViewHelper;

}  // namespace

void DailyQuestStageListView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, so every such value ends up in the branches below.
    const auto* shown = std::any_cast<const ::GdsProvince*>(&param);
    const std::shared_ptr<UserData>& user = ModelView().UserData;
    if (shown && *shown) {
        GdsProvince = *shown;
        // The weekday is stored with the province so that ContinueWithLastProvince can tell
        // whether the day has changed; without user data the stored weekday stays as it was.
        DailyQuestViewHelper::SetLastEnterProvince(*GdsProvince,
                                                   user ? user->CurrWeekEnum : DailyQuestViewHelper::LastWeekEnum);
    } else if (ContinueWithLastProvince()) {
        GdsProvince = DailyQuestViewHelper::LastEnterProvince();
    } else {
        // Worked out before CloseMethod, because user is a reference into the model view. The
        // daily quest list opens only after a change of day; for the other reasons not to
        // continue, the screen just closes.
        const bool dayChanged = user && DailyQuestViewHelper::LastWeekEnum != user->CurrWeekEnum;
        CloseMethod();
        if (dayChanged)
            if (UiManager* manager = UiManager::Instance()) manager->ShowUi(DailyQuestListView);
        return;
    }
    const int32_t first = ShowProvince();
    if (!GdsProvince) return;
    RefreshList();
    // The list must have its new item count before it can scroll to the first fightable row.
    if (engine::LoopListView* list = listView.Get()) list->MovePanelToItemIndex(first, 0);
}

bool DailyQuestStageListView::ContinueWithLastProvince() {
    const std::shared_ptr<UserData>& user = ModelView().UserData;
    const ::GdsProvince* province = DailyQuestViewHelper::LastEnterProvince();
    // Every condition must hold: same weekday as on entry, daily quests available, a province
    // entered before and a daily set to read.
    if (!user || DailyQuestViewHelper::LastWeekEnum != user->CurrWeekEnum || !user->HasDailyQuest || !province ||
        !user->CurrPlayerQuestSetDaily)
        return false;
    const PlayerQuestSetDaily* set = user->CurrPlayerQuestSetDaily;
    // One undefeated stage is enough to go on without the closing dialogue, and a stage locked by
    // level counts as undefeated.
    for (const std::string& stageId : province->Stages)
        if (!Helper::IsStageDefeated(set, stageId)) return true;
    const std::string key = DailyQuestViewHelper::GetDramaKeyComplete(*province);
    engine::Settings* settings = engine::Engine::CurrentSettings();
    // The key reads 0 until the dialogue has been started once, then 1. Without settings the
    // dialogue is skipped, as there would be nowhere to record it.
    if (settings && settings->GetInt(key, 0) == 0) {
        ViewHelper::ShowStoryLineView(province->EndDialogue, nullptr);
        settings->SetInt(key, 1);
    }
    return true;
}

int32_t DailyQuestStageListView::ShowProvince() {
    // Emptied before the province check, so that without a province the list has no rows instead
    // of old ones.
    StageStatus.clear();
    StageNew.clear();
    StageCount = 0;
    if (!GdsProvince) return 0;
    const std::shared_ptr<UserData>& user = ModelView().UserData;
    const PlayerQuestSetDaily* set = user ? user->CurrPlayerQuestSetDaily : nullptr;
    PlinthUtils::Utility::SetTextContent(title, I18N::GetString(GdsProvince->DisplayName));
    // The countdown gets the time left, not a point in time: a refresh at 1000 with the clock at
    // 400 gives 600.
    if (::ShowTimeText* time = timeText.Get(); time && set)
        time->SetTime(set->NextRefreshTime - UserDataUpdateManager::Time, true, nullptr, false);
    StageCount = static_cast<int32_t>(GdsProvince->Stages.size());
    int32_t first = 0;
    bool found = false;
    // Each pass adds one entry to StageNew and one to StageStatus, so both match the stage
    // indexes. For five stages with the first defeated and the last locked by level, the states
    // are Finished, Battle, NextBattle, NextBattle, Locked, and the result is 1.
    for (size_t i = 0; i < GdsProvince->Stages.size(); ++i) {
        const std::string& stageId = GdsProvince->Stages[i];
        StageNew.push_back(!set || !set->CompleteStages || !set->CompleteStages->contains(stageId));
        // Tested before the level, so a defeated stage shows as Finished whatever the player's
        // level is.
        if (Helper::IsStageDefeated(set, stageId)) {
            StageStatus.push_back(Status::Finished);
        } else if (Helper::IsStageLockedByLevel(*GdsProvince, i, user ? user->Level : 0)) {
            StageStatus.push_back(Status::Locked);
        } else if (!found) {
            StageStatus.push_back(Status::Battle);
            first = static_cast<int32_t>(i);
            found = true;
        } else {
            StageStatus.push_back(Status::NextBattle);
        }
    }
    return first;
}

// Redraws the rows from the states already stored; they are worked out in SetData, through
// ShowProvince.
void DailyQuestStageListView::Refresh() {
    if (GdsProvince) RefreshList();
}

void DailyQuestStageListView::RefreshList() {
    PlinthUtils::Utility::ListViewRefresh(
        listView, [this](engine::LoopListView& list, int index) { return OnGetItemByIndex(list, index); }, StageCount,
        true);
}

engine::Node* DailyQuestStageListView::OnGetItemByIndex(engine::LoopListView& list, int index) {
    // Checked before any vector is read, since the index comes from the list view.
    if (!GdsProvince || index < 0 || index >= StageCount || index >= static_cast<int>(StageStatus.size()))
        return nullptr;
    const auto i = static_cast<size_t>(index);
    const std::string& stageId = GdsProvince->Stages[i];
    const Status status = StageStatus[i];
    const bool pass = status == Status::Finished || status == Status::Locked;
    // Finished and Locked share one row template, Battle and NextBattle the other; the component
    // looked up below has to match this choice.
    engine::Node* row = list.NewListViewItem(pass ? ItemPass : ItemBattle);
    if (!row) return nullptr;
    if (pass) {
        auto* item = row->GetComponent<DailyQuestStageListItemPass>();
        if (!item) return row;
        // A locked stage without an entry in DailyQuestUnlockLevel shows level 0 instead of
        // reading past the end.
        if (status == Status::Finished)
            item->SetFinished(index);
        else
            item->SetLocked(i < GdsProvince->DailyQuestUnlockLevel.size() ? GdsProvince->DailyQuestUnlockLevel[i] : 0);
    } else if (auto* item = row->GetComponent<DailyQuestStageListItemBattle>()) {
        if (status == Status::Battle)
            item->SetBattle(index, stageId, StageNew[i]);
        else
            item->SetNextBattle(index, stageId, StageNew[i]);
    }
    return row;
}

void DailyQuestStageListView::Register() {
    using engine::AddField;
    using V = DailyQuestStageListView;
    // Registers the screen together with both row components, so one call covers all that the list
    // needs.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "title", &V::title);
    AddField(type, "listView", &V::listView);
    AddField(type, "timeText", &V::timeText);
    DailyQuestStageListItemPass::Register();
    DailyQuestStageListItemBattle::Register();
}
