#pragma once
// The daily activity page of the mission screen: one activity task's name and description, its missions as a
// recycling list of mission cards (claimable first), its points bar with the threshold items, and the countdown
// to the task's reset, which reloads it. A waiting node shows until the server has answered since enabling.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

namespace engine {
class LoopListView;
}  // namespace engine
class ScheduledTaskPrizeData;
class ShowTimeText;
class UiYield;
struct ActiveTask;

namespace activity_page {

// The display order of a task's missions: Accepted, then Unaccepted (and missions the statuses do not list),
// then Ended, then Collected; each group by the missions' Order, ties in list order.
void SortMissions(std::vector<std::string>& missionIds, const ActiveTask& task);
// The points bar: points over the last threshold's requirement, at most 1; none gives 0, a requirement of 0 or
// less a full bar.
float BarValue(int32_t points, const std::vector<std::shared_ptr<ScheduledTaskPrizeData>>& thresholds);

}  // namespace activity_page

class ActivityTaskModelView : public ModelViewBase {
public:
    std::string ActiveTaskId;
    bool GetResponse = false;
    std::optional<std::vector<std::string>> MissionIds;
    std::string DisplayName;
    std::string Description;
    int64_t NextRefreshTime = 0;
    std::vector<std::shared_ptr<ScheduledTaskPrizeData>> MultipleFinalRewards;
    std::vector<std::string> MultipleFinalRewardsId;

    void SetActiveTaskId(const std::string& id) { SetValue(ActiveTaskId, id); }
    bool DataReady() const override { return !ActiveTaskId.empty() && GetResponse; }
    void UpdateInternalData() override;
    // Hears the replies of the reload and of both claims, for any task, while enabled.
    void Activate() override;
    void Deactivate() override;
    void Refresh() { InvokeDataChangeEvent(); }

private:
    EventToken successToken_ = 0;
};

// One points threshold of activity task "1": its rewards, requirement and mark, and the collect button.
class TaskViewPrizeItem : public engine::Component {
public:
    static constexpr const char* TypeName = "TaskViewPrizeItem";
    static constexpr const char* TaskId = "1";

    engine::Ref<engine::Button> CollectButton;
    engine::NodeRef CanCollectEffect;
    engine::NodeRef CollectedMark;
    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Text> NeedText;

    // Shows the threshold of the index text; a text that is not a decimal index shows nothing.
    void SetData(const std::string& index);
    int32_t ActiveScore() const { return _activeScore; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectButtonClick();

    int32_t _activeScore = 0;
    std::string _index;
    bool _rewardsBuilt = false;
    EventToken collectToken_ = 0;
};

class ActivityTaskView : public ViewBase<ActivityTaskModelView> {
public:
    static constexpr const char* TypeName = "ActivityTaskView";
    static constexpr const char* CardTemplate = "ActiveTaskCard";

    engine::Ref<engine::LoopListView> MissionList;
    engine::NodeRef WaitingNode;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DescText;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<engine::Text> PointText;
    engine::Ref<engine::Slider> PointSlider;
    engine::Ref<TaskViewPrizeItem> PrizeItemTemplate;
    engine::NodeRef PrizeItemParent;
    std::vector<engine::Ref<TaskViewPrizeItem>> PrizeItems;

    // Shows the waiting node, binds the task and asks the server for it.
    void SetData(const std::string& activeTaskId);
    // The card of a list index; none outside the list.
    engine::Node* GetItemByRowColumn(int32_t index);

    static void RegisterType();

protected:
    void Refresh() override;

private:
    void RefreshMultiplePanel();
    void RefreshActivity();
};

// The task pages' component types (the activity and main task pages with their cards, the guide line's screen,
// row and HUD entry) and their resets.
void RegisterTaskScreens();
