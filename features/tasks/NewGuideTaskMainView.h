#pragma once
// The guide line: the screen "NewGuideTaskMainView" with the current chapter's banner, title, text, reward and
// task rows, its chapter claim and the hand-over to the reward box after the last chapter; one task row; and the
// HUD entry with the current chapter's progress, glowing while something can be claimed.
//
// A chapter or task status that the player's record lacks reads as Unaccepted; a chapter or task that the
// design tables lack shows nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "player/PlayerEnums.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class AsynchronousLoadSpriteComponent;
class GdsGuideTask;
class UiYield;
class Yield;
struct NewGuideTask;

namespace new_guide_task {

// The player's guide record; null without the player or the record.
const NewGuideTask* Record();
ScheduledTaskStatus ChapterStatus(const NewGuideTask& record, const std::string& chapterId);
ScheduledTaskStatus TaskStatus(const NewGuideTask& record, const std::string& taskId);
// The number of the line's chapters whose reward is Collected.
size_t CollectedChapters(const NewGuideTask& record, const GdsGuideTask& line);

}  // namespace new_guide_task

class NewGuideTaskMainModelView : public ModelViewBase {
public:
    std::string NewGuideTaskId;
    std::string ChapterId;
    std::vector<std::string> NewSubGuideTasks;
    std::shared_ptr<Yield> Rewards;
    std::string DisplayName;
    std::string Detail;
    std::string Banner;

    // Always announces, so a reload with the same line shows the record's changes.
    void SetData(const std::string& guideTaskId) { SetValue(NewGuideTaskId, guideTaskId, true); }
    // The chapter at the number of Collected chapters, limited to the last one.
    void UpdateInternalData() override;
};

// One task row, filled with a task id.
class NewGuideTaskItemView : public engine::Component {
public:
    static constexpr const char* TypeName = "NewGuideTaskItemView";
    static constexpr const char* GoColour = "#473f6d";
    static constexpr const char* CollectColour = "#763a25";

    // Raised by the go button after the jump: the guide screen closes.
    static inline Event<> CloseNewGuideTaskViewEvent;

    engine::Ref<engine::Text> TaskNameText;
    engine::Ref<engine::Button> GoNowButton;
    engine::Ref<engine::Text> ButtonText;
    engine::Ref<::UiYield> UiYield;
    engine::NodeRef ButtonImage;  // the claimed mark
    engine::NodeRef CanCollectEffect;
    engine::Ref<engine::Button> BgButton;
    // The button's faces: 0 for "go", 1 for "claim".
    std::vector<engine::NodeRef> GoNowImage;

    void SetData(const std::string& taskId);
    const std::string& TaskId() const { return _taskId; }
    void GoNowButtonClick();

    static void ResetStaticFields() { CloseNewGuideTaskViewEvent.Clear(); }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowFace(size_t index);

    std::string _taskId;
    ScheduledTaskStatus _status = ScheduledTaskStatus::Unaccepted;
    EventToken clickToken_ = 0;
};

class NewGuideTaskMainView : public AbstractUiViewBase<NewGuideTaskMainModelView> {
public:
    static constexpr const char* Name = "NewGuideTaskMainView";
    // The reward box opened after the last chapter.
    static constexpr const char* LuckyLootItemId = "1640";
    static constexpr float OpenFadeSeconds = 0.02f;
    static constexpr float TransitionSeconds = 0.5f;

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> SummaryText;
    engine::NodeRef TaskItemsContent;
    engine::Ref<NewGuideTaskItemView> NewGuideTaskItemTemplate;
    engine::Ref<::UiYield> RewardContent;
    engine::Ref<engine::Button> CollectButton;
    engine::Ref<engine::Text> CollectButtonText;
    engine::Ref<AsynchronousLoadSpriteComponent> BannerImage;
    engine::Ref<engine::CanvasGroup> NewGuideTaskMain;
    std::vector<engine::Ref<NewGuideTaskItemView>> TaskItems;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A text parameter (the line id) fades the screen in and asks the server for the record; others are ignored.
    void SetData(const std::any& param) override;
    void CollectButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void Reload();
    void ChapterClaimed();
    engine::Routine ChapterTransition();

    Event<>::Subscription taskSubscription_;
    Event<>::Subscription progressSubscription_;
    Event<>::Subscription closeSubscription_;
    EventToken collectToken_ = 0;
};

// The HUD entry of the guide line.
class NewGuideTaskHudMissionView : public engine::Component {
public:
    static constexpr const char* TypeName = "NewGuideTaskHudMissionView";
    static constexpr const char* IconPath = "Mission/Sprites/NewPlayerMission/NewPlayerMissionEntry";

    engine::NodeRef TaskPanel;
    engine::Ref<engine::Text> MissionInfoText;
    engine::Ref<AsynchronousLoadSpriteComponent> MissionIcon;
    engine::Ref<engine::Button> MissionInfoButton;
    engine::NodeRef MissionLightGlowEffect;
    engine::NodeRef MissionLightFrameEffect;

    // Hidden while a tutorial guides, without a line or without a current chapter; otherwise the chapter's name
    // with its Collected tasks over its tasks, glowing while the chapter or one of its tasks is Accepted.
    void RefreshView();
    void MissionInfoButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hide();

    Event<>::Subscription taskSubscription_;
    Event<>::Subscription progressSubscription_;
    EventToken clickToken_ = 0;
};

// The guide line's component types, the row's reset and the HUD slot.
void RegisterGuideTaskScreens();
