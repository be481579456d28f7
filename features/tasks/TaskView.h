#pragma once
// A second list of the player's main tasks that a template can hold: the same order as the main task page
// (placed on top, claimable, under way) in a table of task cards, rebuilt when shown and after each claim's
// animation, with a button to the store's cycle packages.

#include <memory>
#include <vector>

#include "base/Event.h"
#include "features/tasks/MainMissionView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"

class TableView;
class TaskData;

class TaskView : public engine::Component {
public:
    static constexpr const char* TypeName = "TaskView";

    engine::Ref<::TableView> TableView;
    engine::Ref<engine::Button> StoreButton;

    main_tasks::TaskList ShowTaskDataList;
    main_tasks::TaskList TopmostTaskDataList;
    main_tasks::TaskList IncompleteTaskDataList;
    main_tasks::TaskList UnclaimedTaskDataList;

    void RefreshView();
    void UpdateInternalData();
    // Moves the tasks placed on top out of both lists into the topmost list.
    void ExtractTopmostTask(main_tasks::TaskList& incomplete, main_tasks::TaskList& unclaimed);
    // Binds the card on a cell of this view's own table to the task at the index.
    void CreateCell(::TableView* table, int index, engine::Node* cell);
    void StoreButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RefreshWhenEnabled();

    Event<::TableView*, int, engine::Node*>::Subscription cellSubscription_;
    Event<>::Subscription awardSubscription_;
    EventToken storeToken_ = 0;
};
