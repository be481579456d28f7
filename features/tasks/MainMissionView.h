#pragma once
// The main task page of the mission screen: the player's open main tasks as a recycling list of task cards,
// those placed on top first, then the claimable ones, then the ones under way. A card claims its task, flies
// its rewards when the claim is answered and, a second later, has the list rebuilt.

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"
#include "ui/params/MissionItemType.h"

namespace engine {
class LoopListView;
}  // namespace engine
class TaskData;
class UiYield;
class UserData;

namespace main_tasks {

using TaskList = std::vector<std::shared_ptr<TaskData>>;

// Deep copies of the player's tasks in the state, so the player's own lists stay as they are.
TaskList Copy(UserData& user, TaskState state);
// Takes the tasks placed on top (Order 0) out of the incomplete list, then out of the unclaimed list.
TaskList ExtractTopmost(TaskList& incomplete, TaskList& unclaimed);
// Task order: the design Order, then the id in ordinal order.
void Sort(TaskList& tasks);
// Order 0 tasks (the ones under way, then the claimable ones), then the claimable, then the ones under way,
// each group in task order; from copies of the player's lists.
TaskList Listed(UserData& user);

}  // namespace main_tasks

class MainMissionModelView : public ModelViewBase {
public:
    MissionItemType Kind = MissionItemType::Null;
    std::vector<std::shared_ptr<TaskData>> TaskDataList;

    void SetData(MissionItemType kind) { SetValue(Kind, kind, true); }
    void Refresh() { InvokeDataChangeEvent(); }
    bool DataReady() const override { return Kind == MissionItemType::MainTask; }
    void UpdateInternalData() override;
    void Deactivate() override;
};

class TaskItemCard : public engine::Component {
public:
    static constexpr const char* TypeName = "TaskItemCard";
    static constexpr double FinishSeconds = 1.0;

    // Raised once a claimed card's animation has finished; the lists rebuild on it.
    static inline Event<> GetAwardAction;

    // The background of a task placed on top (Order 0) and of every other task.
    static constexpr const char* TopBackgroundPath = "Mission/Sprites/TaskCardTopBg";
    static constexpr const char* BackgroundPath = "Mission/Sprites/TaskCardBg";

    engine::Ref<engine::Image> BgImage;
    engine::Ref<engine::Image> TaskIcon;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DescText;
    engine::Ref<engine::Text> ConditionText;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Button> GetAwardButton;
    engine::Ref<::UiYield> UiYield;

    void SetData(const std::shared_ptr<TaskData>& task);
    const std::shared_ptr<TaskData>& Task() const { return _task; }
    // Acts only for the task this card claimed.
    void FinishSuccess(const std::string& taskId);

    static void ResetStaticFields() { GetAwardAction.Clear(); }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GetAwardClick();
    engine::Routine FinishAni();
    // Shows the sprite at the address once it has loaded, unless the card has been given another since.
    void LoadImage(const engine::Ref<engine::Image>& image, const std::string& address,
                   std::string TaskItemCard::*wanted);

    std::shared_ptr<TaskData> _task;
    std::string _claimedId;
    std::string _bgAddress;
    std::string _iconAddress;
    EventToken buttonToken_ = 0;
    EventToken finishToken_ = 0;
};

class MainMissionView : public ViewBase<MainMissionModelView> {
public:
    static constexpr const char* TypeName = "MainMissionView";
    static constexpr const char* CardTemplate = "TaskItemCard";

    engine::Ref<engine::LoopListView> LoopListView;

    void SetData(MissionItemType kind) { ModelView().SetData(kind); }
    engine::Node* GetItemByRowColumn(int32_t index);

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken awardToken_ = 0;
};
