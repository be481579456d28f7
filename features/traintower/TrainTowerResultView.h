#pragma once
// The trial tower's result screen "TrainTowerResultView": won or lost, the reward, and for an elite or boss
// floor the series progress. It waits behind the common mask until the fight-end reply leaves the settlement.
// Quit (and the back key) lead to the mode list, next to the floor screen, re-fight to the floor screen with
// the floor-change transition; each leaves the battle once the screen it opens is shown. Replay plays the fight
// again and reopens this screen with the same win flag.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class AsynchronousLoadSpriteComponent;
class TrainTower;
class TrainTowerFightSettlement;
class TrainTowerWinRulesWidget;
class UiYield;
class Yield;

class TrainTowerResultModelView : public ModelViewBase {
public:
    std::shared_ptr<TrainTowerFightSettlement> Settlement;
    std::shared_ptr<Yield> YieldResult;
    std::optional<bool> Win;
    bool IsNewStage = false;
    std::string LastStageBattleTopImage;
    std::string NewStageBattleTopImage;
    bool DataSetted = false;
    std::optional<bool> IsBossStage;
    int32_t StageWinTimes = 0;
    int32_t StageFailedTimes = 0;
    std::optional<bool> StageState;
    std::shared_ptr<TrainTower> CurTrainTower;

    bool DataReady() const override { return DataSetted; }
    void SetWin(std::optional<bool> win);
    // Redraws when the fight-end reply arrives.
    void Activate() override;
    // Drops the counts and the reward copy.
    void Deactivate() override;
    void UpdateInternalData() override;
    void ClearData() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

class TrainTowerResultView : public AbstractUiViewBase<TrainTowerResultModelView> {
public:
    static constexpr const char* Name = "TrainTowerResultView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;

    engine::NodeRef WinAnim;
    engine::NodeRef WinBg;
    engine::NodeRef LootArea;
    engine::NodeRef LoseAnim;
    engine::NodeRef LoseBg;
    engine::Ref<UiYield> RewardList;
    engine::Ref<engine::Button> ReplayButton;
    engine::NodeRef SeriesArea;
    engine::Ref<AsynchronousLoadSpriteComponent> WinBgImage;
    engine::Ref<AsynchronousLoadSpriteComponent> DefeatBgImage;
    std::vector<engine::Ref<engine::Image>> ColorImages;
    engine::Color WinColor;
    engine::Color LoseColor;
    engine::NodeRef EliteRuleMarker;
    engine::NodeRef BossRuleMarker;
    engine::Ref<TrainTowerWinRulesWidget> WinRulesWidget;
    engine::Ref<engine::Text> ProgressText;
    engine::NodeRef ContinueMarker;
    engine::NodeRef PassMarker;
    engine::Ref<engine::Text> FailedText;
    engine::Ref<engine::Button> QuitButton;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> RefightButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // The player's win flag: a boxed nullable boolean (or a plain one).
    void SetData(const std::any& param) override;
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    void OnQuitClick();
    void OnNextClick();
    void OnRefightClick();
    void OnReplayClick();

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // Opens the screen, then leaves the battle once it is shown.
    void LeaveBattleTo(const std::string& screen, std::any param);

    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
};
