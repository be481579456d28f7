/*
 * Fills and draws the activity page from two sources: the game data row gives the texts, mission
 * lists and thresholds, and the player's ActiveTask gives the statuses, points and reset time.
 * ActivityTaskView::SetData binds a task id and sends a reload; when the reply's success event
 * arrives, the model view sets GetResponse and announces a data change. UpdateInternalData gathers
 * the data and the view's Refresh draws it. Claims made from the threshold items come back by the
 * same event, so a click changes no widget directly. Thresholds are named throughout by decimal
 * index texts, which are also the keys of the task's MultiYields.
 */
#include "features/tasks/ActivityTaskView.h"

#include <algorithm>
#include <charconv>

#include "features/arena/ranked/RankArenaMissionItemView.h"
#include "features/tasks/ActiveTaskCommands.h"
#include "features/tasks/MainMissionView.h"
#include "features/tasks/MissionTabView.h"
#include "features/tasks/NewGuideTaskMainView.h"
#include "features/tasks/TaskView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/campaign/GdsActiveTask.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/records/events/ScheduledTaskPrizeData.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "player/records/TaskRecords.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;

ActiveTask* Held(const std::string& id) { return active_task::Held(UserDataUpdateManager::UserDataInstance.get(), id); }

// The group of a status in the display order.
int32_t Group(ScheduledTaskStatus status) {
    // Lower groups come first. The default puts Unaccepted, and any status not named here, between
    // the claimable missions and the ended ones.
    switch (status) {
        case ScheduledTaskStatus::Accepted:
            return 0;
        case ScheduledTaskStatus::Ended:
            return 2;
        case ScheduledTaskStatus::Collected:
            return 3;
        default:
            return 1;
    }
}

// The index of a decimal index text; none for anything else.
std::optional<int32_t> IndexOf(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "2" gives 2, while "", "2a", "-1" and a number too large
    // for int32_t give none. Callers can then use the value as an index after checking only the
    // upper bound.
    if (text.empty() || error != std::errc() || at != end || value < 0) return std::nullopt;
    return value;
}

}  // namespace

namespace activity_page {

void SortMissions(std::vector<std::string>& missionIds, const ActiveTask& task) {
    // Pairs compare by group first and by Order second: an Accepted mission of Order 9 has the key
    // (0, 9) and comes before an Unaccepted one of Order 1 with (1, 1). A mission without a row
    // takes Order 0. The key is looked up anew for each comparison, so the statuses must not
    // change during the sort.
    auto key = [&task](const std::string& id) {
        ScheduledTaskStatus status = ScheduledTaskStatus::Unaccepted;
        if (task.Tasks && task.Tasks->contains(id)) status = task.Tasks->at(id);
        const GdsScheduledSubTask* mission = OptionalRecord(GdsManager::IdScheduledSubTaskDict, id);
        return std::pair<int32_t, int32_t>(Group(status), mission ? mission->Order : 0);
    };
    // A stable sort is needed to keep missions with equal keys in their configured order, so they
    // do not swap places between refreshes.
    std::stable_sort(missionIds.begin(), missionIds.end(),
                     [&key](const std::string& a, const std::string& b) { return key(a) < key(b); });
}

float BarValue(int32_t points, const std::vector<std::shared_ptr<ScheduledTaskPrizeData>>& thresholds) {
    if (thresholds.empty() || !thresholds.back()) return 0.0f;
    const int32_t need = thresholds.back()->NeedNumber;
    if (need <= 0) return 1.0f;
    return std::min(1.0f, static_cast<float>(points) / static_cast<float>(need));
}

}  // namespace activity_page

// ---- The model view.

void ActivityTaskModelView::Activate() {
    ModelViewBase::Activate();
    // A nonzero token means the handler is already added; a second one would announce each reply
    // twice.
    if (successToken_) return;
    successToken_ = AbstractCommand::ExecuteSuccessEvent.Add(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            // Other kinds of this event are ignored, because GetResponse must mean that the server
            // has answered.
            if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
            const std::string name = command.Name().value_or("");
            if (name != RefreshActiveTaskCommand::WireName && name != ClaimActiveMissionRewardCommand::WireName &&
                name != ClaimActivityActiveReward::WireName)
                return;
            // Set before the announcement, since DataReady reports false without it.
            GetResponse = true;
            InvokeDataChangeEvent();
        });
}

// The handler captures this, so it has to be removed while the model still exists. Clearing the id
// and GetResponse makes DataReady false, so the next enabling has to bind a task and wait for a
// new reply.
void ActivityTaskModelView::Deactivate() {
    if (successToken_) AbstractCommand::ExecuteSuccessEvent.Remove(successToken_);
    successToken_ = 0;
    GetResponse = false;
    ActiveTaskId.clear();
    ModelViewBase::Deactivate();
}

void ActivityTaskModelView::UpdateInternalData() {
    const GdsActiveTask* row = OptionalRecord(GdsManager::IdActiveTaskDictionary, ActiveTaskId);
    // With no row the earlier values stay as they are, and MissionIds stays unset if it was never
    // filled.
    if (!row) return;
    DisplayName = row->DisplayName;
    Description = row->Description;
    MultipleFinalRewards = row->MultipleFinalRewards;
    MultipleFinalRewardsId.clear();
    // Three thresholds give the texts "0", "1" and "2", the same keys that a mission claim writes
    // into MultiYields.
    for (size_t i = 0; i < MultipleFinalRewards.size(); ++i) MultipleFinalRewardsId.push_back(std::to_string(i));
    const ActiveTask* task = Held(ActiveTaskId);
    // MissionIndex picks which of the row's mission lists applies: 1 takes the second. A negative
    // index, or no held task, takes the first.
    const size_t band = task ? static_cast<size_t>(std::max(0, task->MissionIndex)) : 0;
    // Emptied before filling, so an index past the last list, or an empty slot, shows no missions
    // instead of the previous ones. Having a value at all tells the view that a row was found.
    MissionIds.emplace();
    if (band < row->MissionList.size() && row->MissionList[band]) *MissionIds = row->MissionList[band]->MissionList;
    // Without a held task there are no statuses to sort by, so the missions keep the row's order.
    if (!task) return;
    NextRefreshTime = task->NextRefreshTime;
    activity_page::SortMissions(*MissionIds, *task);
}

// ---- A threshold item.

void TaskViewPrizeItem::SetData(const std::string& index) {
    const std::optional<int32_t> i = IndexOf(index);
    if (!i) return;
    // The index is kept in two forms for the claim: the number is sent as its active score, and
    // the text is the MultiYields key to mark Collected.
    _activeScore = *i;
    _index = index;
    const GdsActiveTask* row = OptionalRecord(GdsManager::IdActiveTaskDictionary, TaskId);
    const ScheduledTaskPrizeData* threshold = row && static_cast<size_t>(*i) < row->MultipleFinalRewards.size()
                                                  ? row->MultipleFinalRewards[*i].get()
                                                  : nullptr;
    if (!threshold) return;
    // The reward icons are built once per enabling, as OnDisable clears the flag; later refreshes
    // touch only the marks, the button and the number.
    if (!_rewardsBuilt) {
        if (::UiYield* rewards = UiYield.Get()) {
            rewards->ClearList();
            rewards->Init(threshold->Award, false, nullptr, true);
        }
        _rewardsBuilt = true;
    }
    // Both marks and the button are switched off first, so a status other than Collected or
    // Accepted, or a task without threshold statuses, leaves them all hidden.
    Utility::SetActive(CollectedMark, false);
    Utility::SetActive(CanCollectEffect, false);
    if (engine::Button* collect = CollectButton.Get()) collect->GetNode()->SetActive(false);
    if (engine::Text* need = NeedText.Get()) need->text = std::to_string(threshold->NeedNumber);
    const ActiveTask* task = Held(TaskId);
    if (!task || !task->MultiYields || task->MultiYields->empty()) return;
    const ScheduledTaskStatus status =
        task->MultiYields->contains(index) ? task->MultiYields->at(index) : ScheduledTaskStatus::Unaccepted;
    if (status == ScheduledTaskStatus::Collected) Utility::SetActive(CollectedMark, true);
    if (status == ScheduledTaskStatus::Accepted) {
        Utility::SetActive(CanCollectEffect, true);
        if (engine::Button* collect = CollectButton.Get()) collect->GetNode()->SetActive(true);
    }
}

// The token keeps a repeated enabling from adding a second listener, which would send two claims
// for one click.
void TaskViewPrizeItem::OnEnable() {
    if (CollectButton.Get() && !collectToken_)
        collectToken_ = Utility::AddButtonClickListener(CollectButton, [this] { CollectButtonClick(); });
}

void TaskViewPrizeItem::OnDisable() {
    if (collectToken_) Utility::RemoveButtonClickListener(CollectButton, collectToken_);
    collectToken_ = 0;
    _rewardsBuilt = false;
}

void TaskViewPrizeItem::CollectButtonClick() {
    // The index is empty until SetData has accepted a text, so an item that was never filled
    // claims nothing.
    if (_index.empty()) return;
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<ClaimActivityActiveReward>(UserDataUpdateManager::Time, user, _activeScore, TaskId, _index)
            ->Execute();
}

// ---- The page.

void ActivityTaskView::SetData(const std::string& activeTaskId) {
    // The waiting node comes on and the id is bound before the command runs, so that a reply finds
    // the model already set to this task.
    Utility::SetActive(WaitingNode, true);
    ModelView().SetActiveTaskId(activeTaskId);
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<RefreshActiveTaskCommand>(UserDataUpdateManager::Time, user, activeTaskId)->Execute();
}

// The list asks for cards by index, and the model is read at each call, so a card always gets the
// mission currently at that place. The range check comes before a card is taken from the list.
engine::Node* ActivityTaskView::GetItemByRowColumn(int32_t index) {
    engine::LoopListView* list = MissionList.Get();
    const ActivityTaskModelView& model = ModelView();
    if (!list || !model.MissionIds || index < 0 || index >= static_cast<int32_t>(model.MissionIds->size()))
        return nullptr;
    engine::Node* item = list->NewListViewItem(CardTemplate);
    if (!item) return nullptr;
    if (auto* card = item->GetComponentInChildren<RankArenaMissionItemView>(true))
        card->SetData(model.ActiveTaskId, (*model.MissionIds)[index]);
    return item;
}

void ActivityTaskView::Refresh() {
    const ActivityTaskModelView& model = ModelView();
    // Unset until UpdateInternalData has found a row; before that there is nothing to draw.
    if (!model.MissionIds) return;
    if (engine::Text* name = NameText.Get()) name->text = model.DisplayName;
    if (engine::Text* desc = DescText.Get()) desc->text = model.Description;
    Utility::SetActive(WaitingNode, !model.GetResponse);
    if (engine::LoopListView* list = MissionList.Get())
        Utility::LoopListRefresh(
            *list, [this](engine::LoopListView&, int index) { return GetItemByRowColumn(index); },
            static_cast<int32_t>(model.MissionIds->size()));
    RefreshMultiplePanel();
    // A reset time that has already passed asks nothing more: the binding has asked once, and asking again on
    // every reply that keeps the time would never end.
    if (::ShowTimeText* countdown = ShowTimeText.Get())
        countdown->CountDown(model.NextRefreshTime - UserDataUpdateManager::Time,
                             [ref = engine::Ref<ActivityTaskView>(this)] {
                                 if (ActivityTaskView* view = ref.Get()) view->RefreshActivity();
                             });
}

void ActivityTaskView::RefreshMultiplePanel() {
    ActivityTaskModelView& model = ModelView();
    const ActiveTask* task = Held(model.ActiveTaskId);
    // Without a held task the label shows 0, while the thresholds still come from the row.
    const int32_t points = task ? task->TaskPoint : 0;
    if (engine::Text* label = PointText.Get()) label->text = std::to_string(points);
    if (engine::Slider* bar = PointSlider.Get())
        bar->SetValueWithoutNotify(activity_page::BarValue(points, model.MultipleFinalRewards));
    // One item per index text. Each SetData reads the task again, so a threshold that has just
    // been reached or collected changes its mark here.
    RefreshItemList<TaskViewPrizeItem, std::string>(
        PrizeItems, &model.MultipleFinalRewardsId, PrizeItemTemplate.Get(),
        [](TaskViewPrizeItem* item, const std::string& index) { item->SetData(index); }, PrizeItemParent.Get());
}

// Runs when the countdown ends. The id is empty once the model has been deactivated, and then
// nothing is asked. The command keeps its own copy of the id, so clearing the model's later does
// not affect it.
void ActivityTaskView::RefreshActivity() {
    const std::string& id = ModelView().ActiveTaskId;
    if (id.empty()) return;
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<RefreshActiveTaskCommand>(UserDataUpdateManager::Time, user, id)->Execute();
}

// ---- Registration.

void TaskViewPrizeItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes a repeated call harmless. The names given to AddField are the keys by which the fields
    // are known to the registry, so renaming a member does not require changing its text.
    if (registry.Find(TypeName)) return;
    using V = TaskViewPrizeItem;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    using engine::AddField;
    AddField(type, "CollectButton", &V::CollectButton);
    AddField(type, "CanCollectEffect", &V::CanCollectEffect);
    AddField(type, "CollectedMark", &V::CollectedMark);
    AddField(type, "UiYield", &V::UiYield);
    AddField(type, "NeedText", &V::NeedText);
}

// PrizeItems is left out of the fields because RefreshMultiplePanel fills it at run time from the
// template.
void ActivityTaskView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    using V = ActivityTaskView;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
    using engine::AddField;
    AddField(type, "MissionList", &V::MissionList);
    AddField(type, "WaitingNode", &V::WaitingNode);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "DescText", &V::DescText);
    AddField(type, "ShowTimeText", &V::ShowTimeText);
    AddField(type, "PointText", &V::PointText);
    AddField(type, "PointSlider", &V::PointSlider);
    AddField(type, "PrizeItemTemplate", &V::PrizeItemTemplate);
    AddField(type, "PrizeItemParent", &V::PrizeItemParent);
}

void RegisterTaskScreens() {
    TaskViewPrizeItem::RegisterType();
    ActivityTaskView::RegisterType();
    TaskItemCard::RegisterType();
    MainMissionView::RegisterType();
    TaskView::RegisterType();
    MissionTabView::RegisterType();
    // TaskItemCard keeps static state, so its reset function is registered along with its type.
    StaticResetRegistry::Add("TaskItemCard", &TaskItemCard::ResetStaticFields);
    RegisterGuideTaskScreens();
}
