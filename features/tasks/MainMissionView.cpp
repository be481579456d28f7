#include "features/tasks/MainMissionView.h"

#include <algorithm>

#include "features/tasks/MissionCollectCommand.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/TaskData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowChangingNumberText.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;
using Tasks = std::vector<std::shared_ptr<TaskData>>;

const GdsTask* Row(const std::string& id) { return OptionalRecord(GdsManager::IdTaskDictionary, id); }

bool PlacedOnTop(const TaskData& task) {
    const GdsTask* row = Row(task.Id);
    return row && row->Order == 0;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

}  // namespace

namespace main_tasks {

Tasks Copy(UserData& user, TaskState state) {
    Tasks out;
    for (const std::shared_ptr<TaskData>& task : user.GetTaskDictionary(state))
        if (task) out.push_back(std::make_shared<TaskData>(*task));
    return out;
}

Tasks ExtractTopmost(Tasks& incomplete, Tasks& unclaimed) {
    Tasks top;
    for (Tasks* list : {&incomplete, &unclaimed}) {
        auto placed = std::stable_partition(list->begin(), list->end(),
                                            [](const std::shared_ptr<TaskData>& t) { return !PlacedOnTop(*t); });
        top.insert(top.end(), placed, list->end());
        list->erase(placed, list->end());
    }
    return top;
}

void Sort(Tasks& tasks) {
    std::stable_sort(
        tasks.begin(), tasks.end(),
        [](const std::shared_ptr<TaskData>& a, const std::shared_ptr<TaskData>& b) { return a->CompareTo(*b) < 0; });
}

Tasks Listed(UserData& user) {
    Tasks incomplete = Copy(user, TaskState::Incomplete);
    Tasks unclaimed = Copy(user, TaskState::Unclaimed);
    Tasks top = ExtractTopmost(incomplete, unclaimed);
    Sort(top);
    Sort(unclaimed);
    Sort(incomplete);
    top.insert(top.end(), unclaimed.begin(), unclaimed.end());
    top.insert(top.end(), incomplete.begin(), incomplete.end());
    return top;
}

}  // namespace main_tasks

// ---- The model view.

void MainMissionModelView::UpdateInternalData() {
    TaskDataList.clear();
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        TaskDataList = main_tasks::Listed(*user);
}

void MainMissionModelView::Deactivate() {
    Kind = MissionItemType::Null;
    ModelViewBase::Deactivate();
}

// ---- The card.

void TaskItemCard::SetData(const std::shared_ptr<TaskData>& task) {
    _task = task;
    const GdsTask* row = task ? Row(task->Id) : nullptr;
    if (!row) return;
    if (::UiYield* rewards = UiYield.Get()) rewards->Init(row->YieldResult, false, nullptr, true);
    LoadImage(BgImage, row->Order == 0 ? TopBackgroundPath : BackgroundPath, &TaskItemCard::_bgAddress);
    LoadImage(TaskIcon, row->Icon, &TaskItemCard::_iconAddress);
    if (engine::Image* icon = TaskIcon.Get()) icon->GetNode()->SetActive(!row->Icon.empty());
    if (engine::Button* button = GetAwardButton.Get())
        button->GetNode()->SetActive(task->State == TaskState::Unclaimed);
    const int64_t target = row->EndCost && row->EndCost->Min != 0 ? row->EndCost->Min : 1;
    SetText(ProgressText, ShowChangingNumberText::NumberToMetric(task->Progress) + "/" +
                              ShowChangingNumberText::NumberToMetric(target));
    SetText(NameText, I18N::GetString(row->TypeName));
    SetText(DescText, I18N::GetString(row->DisplayName));
    SetText(ConditionText, I18N::GetString(row->Desc));
}

void TaskItemCard::LoadImage(const engine::Ref<engine::Image>& image, const std::string& address,
                             std::string TaskItemCard::*wanted) {
    engine::Image* target = image.Get();
    if (!target) return;
    this->*wanted = address;
    target->sprite = {};
    if (address.empty()) return;
    GetSpriteUtil::GetSpriteAsync(
        address,
        [image, address, wanted, card = engine::Ref<TaskItemCard>(this)](const engine::AssetRef& sprite,
                                                                          engine::Object*) {
            // A recycled card may want another sprite by now; only the latest one lands.
            const TaskItemCard* self = card.Get();
            if (engine::Image* shown = image.Get(); self && shown && self->*wanted == address) shown->sprite = sprite;
        },
        this);
}

void TaskItemCard::OnEnable() {
    if (GetAwardButton.Get() && !buttonToken_)
        buttonToken_ = Utility::AddButtonClickListener(GetAwardButton, [this] { GetAwardClick(); });
    if (!finishToken_)
        finishToken_ =
            ViewRespondListener::TaskFinishEvent.Add([this](const std::string& taskId) { FinishSuccess(taskId); });
}

void TaskItemCard::OnDisable() {
    if (buttonToken_) Utility::RemoveButtonClickListener(GetAwardButton, buttonToken_);
    if (finishToken_) ViewRespondListener::TaskFinishEvent.Remove(finishToken_);
    buttonToken_ = finishToken_ = 0;
}

void TaskItemCard::GetAwardClick() {
    if (!_task) return;
    StartupHooks::PlayNormalButtonClick();
    _claimedId = _task->Id;
    ViewHelper::ShowCommonMask(true);
    if (engine::Button* button = GetAwardButton.Get()) button->GetNode()->SetActive(false);
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<MissionCollectCommand>(UserDataUpdateManager::Time, user, _task->Id)->Execute();
}

void TaskItemCard::FinishSuccess(const std::string& taskId) {
    if (_claimedId.empty() || taskId != _claimedId) return;
    _claimedId.clear();
    if (::UiYield* rewards = UiYield.Get()) rewards->FlyAnimation();
    if (engine::Button* button = GetAwardButton.Get()) button->GetNode()->SetActive(false);
    StartRoutine(FinishAni());
}

engine::Routine TaskItemCard::FinishAni() {
    co_await engine::WaitForSeconds(FinishSeconds);
    GetAwardAction.Invoke();
}

// ---- The page.

engine::Node* MainMissionView::GetItemByRowColumn(int32_t index) {
    engine::LoopListView* list = LoopListView.Get();
    const MainMissionModelView& model = ModelView();
    if (!list || index < 0 || index >= static_cast<int32_t>(model.TaskDataList.size())) return nullptr;
    engine::Node* item = list->NewListViewItem(CardTemplate);
    if (!item) return nullptr;
    if (auto* card = item->GetComponentInChildren<TaskItemCard>(true)) card->SetData(model.TaskDataList[index]);
    return item;
}

void MainMissionView::Refresh() {
    if (engine::LoopListView* list = LoopListView.Get())
        Utility::LoopListRefresh(
            *list, [this](engine::LoopListView&, int index) { return GetItemByRowColumn(index); },
            static_cast<int32_t>(ModelView().TaskDataList.size()));
}

void MainMissionView::OnEnable() {
    ViewBaseComponent::OnEnable();
    if (!awardToken_) awardToken_ = TaskItemCard::GetAwardAction.Add([this] { ModelView().Refresh(); });
}

void MainMissionView::OnDisable() {
    if (awardToken_) TaskItemCard::GetAwardAction.Remove(awardToken_);
    awardToken_ = 0;
    ViewBaseComponent::OnDisable();
}

// ---- Registration.

void TaskItemCard::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    using V = TaskItemCard;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    using engine::AddField;
    AddField(type, "BgImage", &V::BgImage);
    AddField(type, "TaskIcon", &V::TaskIcon);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "DescText", &V::DescText);
    AddField(type, "ConditionText", &V::ConditionText);
    AddField(type, "ProgressText", &V::ProgressText);
    AddField(type, "GetAwardButton", &V::GetAwardButton);
    AddField(type, "UiYield", &V::UiYield);
}

void MainMissionView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<MainMissionView>(TypeName, engine::PhaseEndOfFrame);
    engine::AddField(type, "LoopListView", &MainMissionView::LoopListView);
}
