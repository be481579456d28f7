#pragma once
// A stand-alone HUD entry that recommends one main task: its text with the progress, the icon of its first
// reward, a glow while the reward waits, and buttons to collect it, to go where the task is done and to fold
// the text panel away. Placed by a template; it changes when the collected task is confirmed and when someone
// calls RefreshView, never on a timer.

#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"

class TaskData;

class GuideMissionHudView : public engine::Component {
public:
    // The icon of a task whose first reward has none.
    static constexpr const char* DefaultIconPath = "Common/Sprites/CommonIconAttr/gem";
    static constexpr const char* OpenState = "RecommendedMissionOpen";
    static constexpr const char* FoldState = "RecommendedMissionFold";
    // The screen whose inactive node keeps the fold button from doing anything.
    static constexpr const char* HudNodeName = "Hud";

    // Template references.
    engine::NodeRef TaskPanel;
    engine::NodeRef MissionInfoPanel;
    engine::Ref<engine::Text> MissionInfoText;
    engine::Ref<engine::Image> MissionIcon;
    engine::NodeRef MissionRightArrow;
    engine::Ref<engine::Animator> MissionAnimator;
    engine::Ref<engine::Button> MissionButton;
    engine::Ref<engine::Button> MissionInfoButton;
    engine::Ref<engine::Button> MissionLeftButton;
    engine::NodeRef MissionLightGlowEffect;
    engine::NodeRef MissionLightFrameEffect;
    // Seconds after the fold starts at which the text panel hides and the unfold arrow shows.
    float DisappearTimeInfoPanel = 0.3f;
    float DisappearTimeRightArrow = 0.4f;

    // Chooses the recommended task of the player's lists and fills the entry.
    void UpdateGuideMission();
    void RefreshView() { UpdateGuideMission(); }
    // The task-finished handler: the reward of that task's record, then the update.
    void RefreshView(const std::string& taskId);

    void GuideMissionButtonClick();
    void GoNowButtonClick();
    void GuideMissionCloseButtonClick();
    // Claims the shown task behind the common mask; the next update opens the panel on the next task.
    void CollectReward();

    const std::shared_ptr<TaskData>& ShownTask() const { return _taskData; }
    bool IsShowMission() const { return _isShowMission; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ClearEntry();
    void OpenPanel();
    engine::Routine HideAfter(engine::NodeRef node, float seconds);
    engine::Routine ShowAfter(engine::NodeRef node, float seconds);
    bool HudNodeInactive() const;

    std::shared_ptr<TaskData> _taskData;
    bool _isShowMission = true;
    EventToken _missionClick = 0;
    EventToken _infoClick = 0;
    EventToken _leftClick = 0;
    Event<const std::string&>::Subscription _taskFinished;
};
