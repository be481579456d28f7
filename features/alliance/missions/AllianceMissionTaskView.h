#pragma once
// The task page of the mission hub: the player's daily tasks and the one super task with their progress,
// claim and go-to buttons, the countdowns to the next daily and super refresh and to the end of the activity,
// the bar of the player's points toward the next chest, and the paid task refresh. The page fetches the tasks
// when it is given data and draws on the fetch's reply.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/alliance/missions/AllianceMissionPages.h"
#include "gamedata/rules/ViewJump.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/records/RecordMaps.h"
#include "player/PlayerEnums.h"
#include "ui/framework/ViewBase.h"

class Cost;
class ShowTimeText;

class AllianceMissionTaskModelView : public AllianceMissionPageModelView {
public:
    std::string SuperId;
    int32_t GainPoint = 0;
    std::string MissionDesc;
    int32_t MissionTimes = 0;
    std::shared_ptr<::ViewJump> JumpType;
    std::string DisplayName;
    std::string IconPath;
    Dict<ScheduledTaskStatus> DailyTasks;
    int32_t CurrentProcess = 0;
    int32_t SelfScore = 0;
    int32_t BoxLevel = 0;
    std::string GroupId;
    ScheduledTaskStatus SuperStatus = ScheduledTaskStatus::Unaccepted;
    int64_t NextSuperRefreshTime = 0;
    int64_t NextDailyRefreshTime = 0;
    int64_t ViewStartTime = 0;
    int64_t EndTime = 0;
    int64_t NextTime = 0;
    int32_t RefreshTimes = 0;

    void UpdateInternalData() override;
};

// One daily task row: its description, progress, points and buttons by status.
class AllianceMissionTaskItemView : public engine::Component {
public:
    static constexpr const char* TypeName = "AllianceMissionTaskItemView";

    engine::Ref<engine::Text> DescText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Text> PointText;
    engine::NodeRef CollectedMark;
    engine::Ref<engine::Button> CollectButton;
    engine::Ref<engine::Button> GoButton;

    static void ProcessItem(AllianceMissionTaskItemView* row, const std::string& taskId);
    void SetData(const std::string& taskId);
    void CollectClick();
    void GoClick();

    const std::string& TaskId() const { return _taskId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _taskId;
    std::shared_ptr<::ViewJump> _jump;
    std::vector<std::shared_ptr<void>> _held;
};

class AllianceMissionTaskView : public ViewBase<AllianceMissionTaskModelView> {
public:
    static constexpr const char* TypeName = "AllianceMissionTaskView";
    static constexpr const char* HallName = "AllianceView";
    // The chest bar's points marker sits at this height within the bar.
    static constexpr float MarkerHeight = -50.0f;

    static inline Event<> AllianceMissionTaskRefreshRed;
    static void ResetStaticFields() { AllianceMissionTaskRefreshRed.Clear(); }

    engine::NodeRef ExpiredPanel;
    engine::Ref<engine::Button> RefreshButton;
    engine::NodeRef ItemParent;
    engine::Ref<AllianceMissionTaskItemView> ItemTemplate;
    engine::Ref<engine::Text> SuperDescText;
    engine::Ref<engine::Text> SuperPointText;
    engine::Ref<engine::Image> SuperIconImage;
    engine::Ref<engine::Slider> SuperProgressSlider;
    engine::Ref<engine::Text> SuperProgressText;
    engine::Ref<engine::Button> SuperGoButton;
    engine::Ref<engine::Button> SuperCollectButton;
    engine::Ref<ShowTimeText> SuperRefreshCountDown;
    engine::Ref<ShowTimeText> DailyRefreshCountDown;
    engine::Ref<engine::Text> ActivityLabelText;
    engine::Ref<ShowTimeText> ActivityCountDown;
    // Two marks: below the top chest, and past the last chest.
    std::vector<engine::NodeRef> ChestTipMarks;
    engine::Ref<engine::Image> CurrentChestImage;
    engine::Ref<engine::Image> NextChestImage;
    engine::Ref<engine::Slider> ChestSlider;
    engine::NodeRef PointsMarker;
    engine::Ref<engine::Text> PointsToNextText;
    engine::Ref<engine::Text> CurrentPointsText;

    // Hides the expired panel and fetches the tasks; the page draws on the reply.
    void SetData();
    void RefreshClick();
    // The gem confirmation's action: a paid refresh at the current price.
    void ConfirmRefresh();
    void SuperGoClick();
    void SuperCollectClick();

    const std::vector<engine::Ref<AllianceMissionTaskItemView>>& Items() const { return _items; }

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawSuperTask();
    void DrawChestBar();
    void ActivityTime();
    void Claimed();
    void PlaceMarker(float bar);
    // The price of the next paid refresh, and its gems (-1 without a price).
    std::shared_ptr<Cost> RefreshCost();
    int32_t RefreshGems();

    std::vector<engine::Ref<AllianceMissionTaskItemView>> _items;
    // Button listeners and event subscriptions, dropped when the page is hidden.
    std::vector<std::shared_ptr<void>> _held;
};
