#pragma once
// The card of one activity mission ("ActiveTaskCard" + mission id): its text, rewards, progress and task points,
// the collect button while the mission is claimable, the mask and completed mark once collected, and the way to
// where the mission is done (or the un-collected mark without one) while it is under way. Cards set as activity
// cards also show the mission's points for the player's running battle pass. The ranked arena's missions and the
// daily activity page list these cards.

#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class UiYield;
class Yield;
class ViewJump;

class RankArenaMissionItemModelView : public ModelViewBase {
public:
    std::string ActiveTaskId;
    std::string MissionId;
    ScheduledTaskStatus Status = ScheduledTaskStatus::Unaccepted;
    int32_t Progress = 0;
    int32_t MaxProgress = 0;
    std::string MissionDesc;
    std::shared_ptr<Yield> MissionYield;
    std::shared_ptr<::ViewJump> Jump;
    int32_t TaskPoint = 0;
    // The mission's points for the first running battle pass of the player; 0 without one or without an entry.
    int32_t BpPoint = 0;
    // Whether the first running battle pass was found at the last update.
    bool BattlePassRunning = false;

    void SetData(const std::string& activeTaskId, const std::string& missionId);
    void Forget() { ActiveTaskId.clear(); }
    bool DataReady() const override { return !ActiveTaskId.empty() && !MissionId.empty(); }
    void UpdateInternalData() override;
};

class RankArenaMissionItemView : public ViewBase<RankArenaMissionItemModelView> {
public:
    static constexpr const char* TypeName = "RankArenaMissionItemView";
    static constexpr const char* NodePrefix = "ActiveTaskCard";

    // Raised before a go-to jump, so the screens listing the card can close first.
    static inline Event<> CloseMissionEvent;

    engine::Ref<engine::Text> Desc;
    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Button> CollectButton;
    engine::Ref<engine::Text> ProgressText;
    engine::NodeRef Mask;
    engine::NodeRef CompletedMark;
    engine::Ref<engine::Button> GoToButton;
    engine::NodeRef UnCollectedNode;
    engine::Ref<engine::Slider> TaskSlider;  // optional
    engine::Ref<engine::Text> TaskPoint;
    engine::NodeRef BpPointNode;
    engine::Ref<engine::Text> BpPointText;
    // Template setting: whether battle pass points may show.
    bool IsActivityTask = false;

    // Binds the card to the task's mission and names its node after the mission.
    void SetData(const std::string& activeTaskId, const std::string& missionId);

    static void ResetStaticFields() { CloseMissionEvent.Clear(); }
    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectButtonClick();
    void GotoButtonClick();

    EventToken collectToken_ = 0;
    EventToken goToken_ = 0;
};

// The card's component type and static reset.
void RegisterRankArenaMissionCard();
