/*
 * Picks one task from the player's lists, shows it and lets the player act on it.
 * UpdateGuideMission stores its choice in _taskData, and the buttons work on that stored task, not
 * on a new search. Collecting sends a command and raises _isShowMission; when the task-finished
 * event comes back, the reward popup is shown and the next task is chosen. Opening and folding
 * combine an animation with direct switching of nodes, the fold with a delay. Enabling only
 * attaches the listeners, so a caller has to request the first fill.
 */
#include "features/hud/GuideMissionHudView.h"

#include <algorithm>
#include <climits>
#include <span>
#include <string>
#include <vector>

#include "features/tasks/MissionCollectCommand.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/TaskData.h"
#include "player/UserData.h"
#include "ui/facade/GoNow.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiYieldItem.h"

namespace {

using PlinthUtils::Utility;

// Null when the task's id has no record, which the callers have to handle.
const GdsTask* RecordOf(const TaskData& task) { return OptionalRecord(GdsManager::IdTaskDictionary, task.Id); }

// A task without a record sorts last.
int32_t OrderOf(const TaskData& task) {
    const GdsTask* record = RecordOf(task);
    return record ? record->Order : INT32_MAX;
}

// Searches depth first and tests the node before its children, so the first match in child order
// wins. Null means the name is nowhere below this node.
engine::Node* FindByName(engine::Node* node, std::string_view name) {
    if (node->Name() == name) return node;
    for (engine::Node* child : node->Children())
        if (engine::Node* found = FindByName(child, name)) return found;
    return nullptr;
}

// Only the first reward item counts. A missing reward, an empty item list or a null first item
// leaves the path empty and leads to the default icon, just like an item without an icon path.
std::string IconPathOf(const GdsTask& record) {
    std::string path;
    if (record.YieldResult && !record.YieldResult->Items.empty() && record.YieldResult->Items.front())
        path = UiYieldItem::GetYieldItemIconPath(*record.YieldResult->Items.front());
    return path.empty() ? std::string(GuideMissionHudView::DefaultIconPath) : path;
}

}  // namespace

// Blanks the display only. _taskData stays, so a caller that wants the task forgotten must reset
// it itself.
void GuideMissionHudView::ClearEntry() {
    Utility::SetTextContent(MissionInfoText, std::string_view());
    Utility::SetActive(TaskPanel, false);
    Utility::SetActive(MissionLightGlowEffect, false);
    Utility::SetActive(MissionLightFrameEffect, false);
}

void GuideMissionHudView::OpenPanel() {
    Utility::SetActive(MissionInfoPanel, true);
    Utility::SetActive(MissionRightArrow, false);
    if (engine::Animator* animator = MissionAnimator.Get()) {
        // OnEnable switches the animator off, so it has to be switched on before Play.
        animator->SetEnabled(true);
        animator->Play(OpenState);
    }
}

void GuideMissionHudView::UpdateGuideMission() {
    // During a tutorial the entry is blank, but the stored task and the pending request to open
    // the panel survive until a later update.
    if (TutorialManager::IsGuiding) {
        ClearEntry();
        return;
    }
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // A view onto the player's own list, not a copy, so the sort further down reorders that list.
    // The candidates are copied into a vector of their own, which leaves both lists untouched
    // while choosing.
    std::span<std::shared_ptr<TaskData>> unclaimed = user->GetTaskDictionary(TaskState::Unclaimed);
    std::vector<std::shared_ptr<TaskData>> candidates(unclaimed.begin(), unclaimed.end());
    for (const auto& task : user->GetTaskDictionary(TaskState::Incomplete)) candidates.push_back(task);

    std::shared_ptr<TaskData> chosen;
    int32_t chosenOrder = 0;
    for (const auto& task : candidates) {
        const GdsTask* record = task ? RecordOf(*task) : nullptr;
        // The lowest Order wins across both states: an incomplete task of order 10 beats an
        // unclaimed one of order 30.
        if (!record || !record->IsRecommended) continue;
        // Strictly smaller, so on equal orders the earlier candidate (an unclaimed one first) stays.
        if (!chosen || record->Order < chosenOrder) {
            chosen = task;
            chosenOrder = record->Order;
        }
    }
    // With nothing recommended, the entry falls back to the unclaimed task of lowest order.
    // Incomplete tasks that are not recommended are never shown.
    if (!chosen) {
        if (unclaimed.empty()) {
            _taskData.reset();
            ClearEntry();
            _isShowMission = false;
            return;
        }
        // The player's own list is put in order, as the task screens later see it.
        std::stable_sort(unclaimed.begin(), unclaimed.end(),
                         [](const std::shared_ptr<TaskData>& a, const std::shared_ptr<TaskData>& b) {
                             return OrderOf(*a) < OrderOf(*b);
                         });
        chosen = unclaimed.front();
    }
    _taskData = chosen;
    // Can be null, because the fallback above also accepts a task without a record; the text and
    // icon below allow for that.
    const GdsTask* record = RecordOf(*chosen);

    const int64_t min = record && record->EndCost ? record->EndCost->Min : 0;
    // A missing cost or a minimum of 0 counts as one step, so the text reads "(0/1)" and not
    // "(0/0)". With progress 3 and a minimum of 10 it reads "(3/10)".
    const int64_t target = min == 0 ? 1 : min;
    Utility::SetTextContent(MissionInfoText, I18N::GetString(record ? record->Desc : std::string()) + "(" +
                                                 std::to_string(chosen->Progress) + "/" + std::to_string(target) + ")");

    if (engine::Image* icon = MissionIcon.Get()) {
        // The sprite arrives later, so the callback keeps a reference and looks the image up again
        // instead of holding the raw pointer.
        engine::Ref<engine::Image> image = MissionIcon;
        GetSpriteUtil::GetSpriteAsync(
            record ? IconPathOf(*record) : std::string(DefaultIconPath),
            [image](const engine::AssetRef& sprite, engine::Object*) {
                if (engine::Image* target = image.Get()) target->sprite = sprite;
            },
            icon);
    }

    const bool collectable = chosen->State == TaskState::Unclaimed;
    Utility::SetActive(MissionLightGlowEffect, collectable);
    Utility::SetActive(MissionLightFrameEffect, collectable);
    Utility::SetActive(TaskPanel, true);
    // A collectable task opens the panel each time. Other tasks open it only if a request is
    // pending: the initial value of the flag or an earlier CollectReward. The request is used up
    // below.
    if (_isShowMission || collectable) OpenPanel();
    _isShowMission = false;
}

void GuideMissionHudView::RefreshView(const std::string& taskId) {
    // An id without a record skips the popup, but the entry is still updated.
    if (const GdsTask* record = OptionalRecord(GdsManager::IdTaskDictionary, taskId))
        ViewHelper::ShowChargeYieldPopup(record->YieldResult);
    UpdateGuideMission();
}

void GuideMissionHudView::GuideMissionButtonClick() {
    if (!_taskData) return;
    if (_taskData->State == TaskState::Unclaimed) {
        CollectReward();
    } else if (_taskData->State == TaskState::Incomplete) {
        // Whether the panel is open is read from its node, which stays active during the fold
        // until HideAfter switches it off.
        const engine::Node* panel = MissionInfoPanel.Get();
        if (panel && panel->ActiveSelf())
            GuideMissionCloseButtonClick();
        else
            OpenPanel();
    }
}

void GuideMissionHudView::GoNowButtonClick() {
    if (!_taskData) return;
    if (_taskData->State == TaskState::Unclaimed) {
        CollectReward();
    } else if (_taskData->State == TaskState::Incomplete) {
        const GdsTask* record = RecordOf(*_taskData);
        // The jump comes before the fold. If it leaves the Hud node inactive, the fold call
        // returns at its first check. A task without a jump target just folds the panel.
        if (record && record->ViewJump) GoNow::GoNowJump(*record->ViewJump);
        GuideMissionCloseButtonClick();
    }
}

// Walks the loaded scenes on each call, and the first node of that name decides. With no engine or
// no such node the answer is false, so folding is allowed.
bool GuideMissionHudView::HudNodeInactive() const {
    const engine::Engine* engine = GetEngine();
    if (!engine) return false;
    for (engine::Scene* scene : engine->LoadedScenes())
        for (engine::Node* root : scene->RootNodes())
            if (engine::Node* hud = FindByName(root, HudNodeName)) return !hud->ActiveInHierarchy();
    return false;
}

void GuideMissionHudView::GuideMissionCloseButtonClick() {
    if (HudNodeInactive()) return;
    if (engine::Animator* animator = MissionAnimator.Get()) {
        animator->SetEnabled(true);
        animator->Play(FoldState);
    }
    // Both delays start now and run side by side. With the defaults the panel hides after 0.3
    // seconds and the arrow shows after 0.4, leaving 0.1 seconds with neither.
    StartRoutine(HideAfter(MissionInfoPanel, DisappearTimeInfoPanel));
    StartRoutine(ShowAfter(MissionRightArrow, DisappearTimeRightArrow));
}

// The parameters are taken by value because the routine goes on after its caller has returned;
// references to the caller's arguments could dangle after the wait.
engine::Routine GuideMissionHudView::HideAfter(engine::NodeRef node, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Utility::SetActive(node, false);
}

engine::Routine GuideMissionHudView::ShowAfter(engine::NodeRef node, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Utility::SetActive(node, true);
}

void GuideMissionHudView::CollectReward() {
    if (!_taskData) return;
    ViewHelper::ShowCommonMask(true);
    std::make_shared<MissionCollectCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                            _taskData->Id)
        ->Execute();
    // Makes the next update open the panel even if the task it finds is not collectable yet.
    _isShowMission = true;
}

void GuideMissionHudView::OnEnable() {
    // Kept off so that no animation plays just from enabling; OpenPanel and the fold switch it on.
    if (engine::Animator* animator = MissionAnimator.Get()) animator->SetEnabled(false);
    // The listeners capture this, so each token is kept for OnDisable to remove them again.
    _missionClick = Utility::AddButtonClickListener(MissionButton, [this] { GuideMissionButtonClick(); });
    _infoClick = Utility::AddButtonClickListener(MissionInfoButton, [this] { GoNowButtonClick(); });
    _leftClick = Utility::AddButtonClickListener(MissionLeftButton, [this] { GuideMissionCloseButtonClick(); });
    _taskFinished =
        ViewRespondListener::TaskFinishEvent.Subscribe([this](const std::string& taskId) { RefreshView(taskId); });
}

void GuideMissionHudView::OnDisable() {
    Utility::RemoveButtonClickListener(MissionButton, _missionClick);
    Utility::RemoveButtonClickListener(MissionInfoButton, _infoClick);
    Utility::RemoveButtonClickListener(MissionLeftButton, _leftClick);
    _missionClick = _infoClick = _leftClick = 0;
    // Ends the task-finished subscription, so a disabled entry shows no reward popup and chooses
    // no task when the event fires.
    _taskFinished.Reset();
}

void GuideMissionHudView::RegisterType() {
    using engine::AddField;
    using T = GuideMissionHudView;
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes repeated registration harmless: a type already known is left as it is.
    if (registry.Find("GuideMissionHudView")) return;
    auto& type = registry.Register<T>("GuideMissionHudView", engine::PhaseNone);
    AddField(type, "TaskPanel", &T::TaskPanel);
    AddField(type, "MissionInfoPanel", &T::MissionInfoPanel);
    AddField(type, "MissionInfoText", &T::MissionInfoText);
    AddField(type, "MissionIcon", &T::MissionIcon);
    AddField(type, "MissionRightArrow", &T::MissionRightArrow);
    AddField(type, "MissionAnimator", &T::MissionAnimator);
    AddField(type, "MissionButton", &T::MissionButton);
    AddField(type, "MissionInfoButton", &T::MissionInfoButton);
    AddField(type, "MissionLeftButton", &T::MissionLeftButton);
    AddField(type, "MissionLightGlowEffect", &T::MissionLightGlowEffect);
    AddField(type, "MissionLightFrameEffect", &T::MissionLightFrameEffect);
    AddField(type, "DisappearTimeInfoPanel", &T::DisappearTimeInfoPanel);
    AddField(type, "DisappearTimeRightArrow", &T::DisappearTimeRightArrow);
}
