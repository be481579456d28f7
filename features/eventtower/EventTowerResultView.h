#pragma once
// The result screen "EventTowerResultView" of an event tower fight: win or loss, the four scores with their
// total and the rewards, from the settlement that the fight-end reply leaves with its command. It waits behind
// the common mask until that settlement is there. Next (and the back key) lead back to the tower screen;
// replay plays the fight again and reopens this screen when the replay is left.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class EventTowerFightSettlement;
class UiYield;
class Yield;

class EventTowerResultModelView : public ModelViewBase {
public:
    std::shared_ptr<EventTowerFightSettlement> _settlement;
    bool IsWin = false;
    std::string EventTowerId;
    int32_t StageIndex = 0;
    int32_t EnemyScore = 0;
    int32_t HealthScore = 0;
    int32_t TimeScore = 0;
    int32_t MatchScore = 0;
    int32_t TotalScore = 0;
    bool ReturnBack = false;
    std::shared_ptr<::Yield> Reward;

    void UpdateInternalData() override;
    // Drops the settlement; the tower stays for the way back.
    void ClearData() override;
    // Redraws when the fight-end reply arrives.
    void Activate() override;
    void Deactivate() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

class EventTowerResultView : public AbstractUiViewBase<EventTowerResultModelView> {
public:
    static constexpr const char* Name = "EventTowerResultView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;

    engine::NodeRef ScoreRoot;
    engine::NodeRef WinBg;
    engine::NodeRef LoseBg;
    engine::NodeRef WinAnim;
    engine::NodeRef LoseAnim;
    engine::Ref<UiYield> RewardList;
    engine::Ref<engine::Text> EnemyScoreText;
    engine::Ref<engine::Text> HealthScoreText;
    engine::Ref<engine::Text> TimeScoreText;
    engine::Ref<engine::Text> MatchScoreText;
    engine::Ref<engine::Text> TotalScoreText;
    engine::Ref<engine::Button> ReplayButton;
    engine::Ref<engine::Button> NextButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // The back key leads where the next button does.
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    void OnNextButtonClick();
    void OnReplayButtonClick();

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken nextToken_ = 0;
    EventToken replayToken_ = 0;
};
