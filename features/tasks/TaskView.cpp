/*
 * Shows the player's main tasks as cards in a table and keeps that table current while the
 * component is enabled. RefreshView rebuilds the lists from the shared user data and then sizes
 * the table, which asks for its cells through a class-wide event that CreateCell answers from
 * ShowTaskDataList. The lists must therefore be filled before the table is created. OnEnable takes
 * the subscriptions and the button listener, and OnDisable gives them back.
 */
#include "features/tasks/TaskView.h"

#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/TaskData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/MallViewIps.h"
#include "ui/widgets/TableView.h"

using PlinthUtils::Utility;

void TaskView::OnEnable() {
    // Scoped, so a view destroyed while enabled leaves nothing behind on the class-wide events.
    cellSubscription_ = ::TableView::CreateCellEvent.Subscribe(
        [this](::TableView* table, int index, engine::Node* cell) { CreateCell(table, index, cell); });
    awardSubscription_ = TaskItemCard::GetAwardAction.Subscribe([this] { RefreshView(); });
    // A token other than zero means the listener is already on the button, so it is not added a
    // second time.
    if (StoreButton.Get() && !storeToken_)
        storeToken_ = Utility::AddButtonClickListener(StoreButton, [this] { StoreButtonClick(); });
    StartRoutine(RefreshWhenEnabled());
}

// The table below this node is enabled after this component, so the list is built once the activation is over.
engine::Routine TaskView::RefreshWhenEnabled() {
    co_await engine::NextFrame();
    RefreshView();
}

void TaskView::OnDisable() {
    cellSubscription_.Reset();
    awardSubscription_.Reset();
    if (storeToken_) Utility::RemoveButtonClickListener(StoreButton, storeToken_);
    // Zero marks the listener as gone, which lets the next OnEnable add it again.
    storeToken_ = 0;
}

void TaskView::RefreshView() {
    UpdateInternalData();
    if (::TableView* table = TableView.Get()) {
        table->CreateTable(static_cast<int>(ShowTaskDataList.size()), false, -1, false);
        // Cells already in view show the rebuilt list too, though the visible range did not change.
        table->UpdateCells();
    }
}

void TaskView::UpdateInternalData() {
    // Cleared ahead of the user check, so without user data the table is built with no rows
    // instead of keeping the old ones.
    ShowTaskDataList.clear();
    TopmostTaskDataList.clear();
    IncompleteTaskDataList.clear();
    UnclaimedTaskDataList.clear();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    IncompleteTaskDataList = main_tasks::Copy(*user, TaskState::Incomplete);
    UnclaimedTaskDataList = main_tasks::Copy(*user, TaskState::Unclaimed);
    // Runs before the sorting and joining: it takes the topmost tasks out of the other two lists,
    // so a task placed on top is not shown twice.
    ExtractTopmostTask(IncompleteTaskDataList, UnclaimedTaskDataList);
    main_tasks::Sort(TopmostTaskDataList);
    main_tasks::Sort(UnclaimedTaskDataList);
    main_tasks::Sort(IncompleteTaskDataList);
    for (const main_tasks::TaskList* list : {&TopmostTaskDataList, &UnclaimedTaskDataList, &IncompleteTaskDataList})
        ShowTaskDataList.insert(ShowTaskDataList.end(), list->begin(), list->end());
}

void TaskView::ExtractTopmostTask(main_tasks::TaskList& incomplete, main_tasks::TaskList& unclaimed) {
    TopmostTaskDataList = main_tasks::ExtractTopmost(incomplete, unclaimed);
}

void TaskView::CreateCell(::TableView* table, int index, engine::Node* cell) {
    // The event reaches this view for other tables too, and their indexes mean nothing in this
    // list.
    if (!table || table != TableView.Get() || !cell) return;
    // Guards the lookup below against an index outside the current list, such as 3 when only three
    // tasks are left.
    if (index < 0 || static_cast<size_t>(index) >= ShowTaskDataList.size()) return;
    if (auto* card = cell->GetComponentInChildren<TaskItemCard>(true))
        card->SetData(ShowTaskDataList[static_cast<size_t>(index)]);
}

void TaskView::StoreButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    ViewHelper::ShowStorePage(MallPage::CyclePackage);
}

void TaskView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the type and leaves, so the type and its fields are registered once.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<TaskView>(TypeName, engine::PhaseNone);
    engine::AddField(type, "TableView", &TaskView::TableView);
    engine::AddField(type, "StoreButton", &TaskView::StoreButton);
}
