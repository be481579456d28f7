#pragma once
// The trial tower's floor screen "TrainTowerDetailView": the current floor with its enemies, stage skills,
// suggested power and series marks, the hero-team selector, the fight cost, the idle-time label and the rank
// rate, with the buttons of the idle yield, the quick collect, the exchange shop, the team editor and the floor
// rewards. The attack button starts the fight itself: it preloads the battle, sends the begin and enters the
// battle scene. A floor reached by a passed fight plays the floor-change transition and reveals the enemies.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/traintower/TrainTowerDetailParam.h"
#include "gamedata/units/GdsStageSkill.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class AsynchronousLoadSpriteComponent;
class CommonFightBeginResponseData;
class CommonTeamPage;
class GdsTrainTowerSetting;
class StageSkillButton;
class TrainTowerWinRulesWidget;
class UiMonsterView;
namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

class TrainTowerDetailModelView : public ModelViewBase {
public:
    std::shared_ptr<TrainTowerDetailParam> Param = std::make_shared<TrainTowerDetailParam>();
    const GdsTrainTowerSetting* TrainTowerSetting = nullptr;
    std::string StageSuggestPower;
    int32_t StageLevel = 0;
    std::vector<std::string> MonsterList;
    std::vector<std::shared_ptr<GdsStageSkill>> StageSkills;
    std::optional<std::string> TeamId;
    std::string ExchangeShopId;
    std::string BattleBgTop;
    std::string BattleViewId;
    std::string ChallengeBattleCoin;
    int32_t FightCostValue = 0;
    bool CanFight = true;
    int32_t CanCollectStageLevel = -1;
    int32_t CurMaxFloor = 0;
    std::shared_ptr<CommonFightBeginResponseData> ResponseData;
    int32_t MyRankRate = 0;
    int32_t MyRankIndex = -1;
    Event<> RefreshRankEvent;

    void SetParam(std::shared_ptr<TrainTowerDetailParam> param);
    // Asks for the player's rank.
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    // The team choice goes; the next showing takes the stored or the editor's team again.
    void ClearData() override { TeamId.reset(); }

    // The rank rate of a rank reply: (1 - rank / total) x 100 truncated, held in 1 to 99; none for a reply
    // without a rank or a positive total.
    static std::optional<int32_t> RankRate(int32_t myRank, int32_t total);

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

class TrainTowerDetailView : public AbstractUiViewBase<TrainTowerDetailModelView> {
public:
    static constexpr const char* Name = "TrainTowerDetailView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* TransitionState = "TrainTowerStageViewTop";
    // The hero-team selector's item, preloaded before the first refresh.
    static constexpr const char* TeamItemTemplate = "Common/Templates/CommonTeamItem";

    // Editor values.
    float EnemyPanelDisplaySpeed = 1;        // seconds between two enemy panels
    float EnemyPanelDisplayInterval = 0.6f;  // part of the transition after which the enemies show
    float EnemyEffectDisableInterval = 1;    // seconds after the last panel before the effects hide

    std::vector<engine::Ref<engine::CanvasGroup>> StageEnemyGroups;
    std::vector<engine::NodeRef> StageEnemyPanels;
    std::vector<engine::NodeRef> StageEnemyEffectPanels;
    engine::Ref<AsynchronousLoadSpriteComponent> NewBgImage;
    engine::Ref<AsynchronousLoadSpriteComponent> LastBgImage;
    engine::Ref<engine::Animator> BgAnimator;
    // Told "Preparing" while the preloads load and "Show" once the real data replaces the default.
    engine::Ref<engine::Animator> MaskAnimator;
    std::vector<engine::Ref<UiMonsterView>> MonsterViews;
    engine::Ref<engine::Text> SuggestPowerText;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> CoinText;
    engine::Ref<CommonTeamPage> TeamPage;
    engine::Ref<engine::Button> FightCostButton;
    engine::Ref<engine::Text> FightCostText;
    engine::NodeRef SkillPanel;
    engine::Ref<StageSkillButton> SkillIconTemplate;
    engine::Ref<TrainTowerWinRulesWidget> WinRulesWidget;
    engine::Ref<engine::Text> IdleTimeText;
    engine::Ref<engine::Button> RankRateButton;
    engine::Ref<engine::Text> RankRateText;
    engine::Ref<engine::Button> AttackButton;
    engine::Ref<engine::Button> CollectYieldButton;
    engine::Ref<engine::Button> QuickCollectButton;
    engine::Ref<engine::Button> ExchangeShopButton;
    engine::Ref<engine::Button> EditTeamButton;
    engine::Ref<engine::Button> FloorRewardButton;
    engine::Ref<engine::Button> CloseButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A TrainTowerDetailParam; anything else is a new one without the transition.
    void SetData(const std::any& param) override;
    // Closes, opening the mode list first when it is not in the stack.
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    void OnCollectYieldClick();
    void OnQuickCollectClick();
    void OnExchangeShopClick();
    void OnEditTeamClick();
    void OnFloorRewardClick();
    void OnAttackClick();
    void OnRankRateClick();
    void OnCloseClick();

    bool FightRunning() const { return _fightRoutine.IsRunning(); }

    static void Register();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ShowRank();
    void OpenIfCollectable(const std::string& screen, std::any param);
    engine::Routine StartFightRoutine();
    engine::Routine WatchTransition();
    engine::Routine RevealEnemies();

    bool _isNewStage = false;
    engine::RoutineHandle _fightRoutine;
    engine::RoutineHandle _idleRoutine;
    engine::RoutineHandle _transitionRoutine;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
    EventToken _rankToken = 0;
};
