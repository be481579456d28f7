#pragma once
// The co-op stage detail "GveStageDeatailView", opened from a stage marker: it claims the stage for the player
// (the lock) and shows who holds, fights, killed or revives it, its enemy waves with their remaining health, the
// player's co-op team, energy and the stage's score and buff; from it the player reads the stage's battle
// records, buys energy, edits his co-op team and starts the co-op fight. Leaving by its own close button or the
// back key gives the stage back; the other ways out (the editor detour, the fight start) keep it.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/coop/coop/GvePlotView.h"
#include "features/coop/coop/GveStageDetailModelView.h"
#include "features/coop/coop/GveStageDetailWidgets.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class FloatTarget;
class PlayerAvatarUi;
class ShowTimeText;
class SpecialScrollRect;
enum class FloatViewAlignmentType : int32_t;

class GveStageDetailView : public AbstractUiViewBase<GveStageDetailModelView> {
public:
    static constexpr const char* Name = "GveStageDeatailView";
    static constexpr const char* EnergyPopupName = "RecoveryGveEnergyCheckPopupView";
    static constexpr const char* RecordPopupName = "GveBattleRecordPopupView";
    static constexpr const char* EditTeamPageName = "EditTeamPage";
    static constexpr const char* BattlePageName = "BattleUiPage";

    engine::Ref<SpecialScrollRect> ScrollRect;
    engine::NodeRef MonsterContent;
    engine::Ref<GveEnemyWaveItem> GveEnemyWaveItemTemplate;
    engine::NodeRef HeroCardContent;
    engine::Ref<engine::Button> RecordButton;
    engine::Ref<engine::Button> EditTeamButton;
    engine::Ref<engine::Button> AttackButton;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> EnergyNumberText;
    engine::Ref<engine::Text> WaveTipText;
    engine::Ref<engine::Text> EnemyPowerText;
    engine::Ref<engine::Text> StageScoreText;
    engine::Ref<engine::Text> StageContributionText;
    engine::Ref<engine::Text> StageNameText;
    engine::Ref<engine::Text> TeamPowerText;
    engine::Ref<engine::Text> FightText;
    engine::Ref<engine::Text> UnlockAreaText;
    engine::NodeRef Wait;
    engine::NodeRef Content;
    engine::NodeRef TeamMask;
    engine::NodeRef MyselfLock;
    engine::NodeRef Fighting;
    engine::Ref<PlayerAvatarUi> FightingPlayerAvatarUi;
    engine::Ref<engine::Text> FightingPlayerName;
    engine::NodeRef OtherLock;
    engine::Ref<PlayerAvatarUi> OtherLockPlayerAvatarUi;
    engine::Ref<engine::Text> OtherLockPlayerName;
    engine::NodeRef Revive;
    engine::Ref<ShowTimeText> ReviveShowTimeText;
    engine::NodeRef Killed;
    engine::Ref<PlayerAvatarUi> KilledPlayerAvatarUi;
    engine::Ref<engine::Text> KilledPlayerName;
    engine::NodeRef ScoreNotEnough;
    engine::NodeRef Lock;
    engine::NodeRef Settlement;
    engine::NodeRef BuffPanel;
    engine::Ref<engine::Image> BattleBuffIcon;
    engine::Ref<engine::Text> BattleBuffNameText;
    engine::Ref<::FloatTarget> BuffFloatTarget;
    engine::Color EnoughColor{0, 1, 0, 1};
    engine::Color NotEnoughColor{1, 0, 0, 1};

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A GveStageDetailViewIps locks its stage and waits for the answer; anything else only redraws.
    void SetData(const std::any& param) override;
    // The back key gives the stage back.
    std::function<void()> BeClosedByEscapeBtnEvent() override;
    // Closes without giving the stage back; the map camera may move again.
    void CloseMethod() override;
    // Gives the stage back when it is the player's selection, then closes.
    void CloseView();
    int32_t GetStageContribution() const;

    void AttackButtonClick();
    void EditTeamButtonClick();
    void BuyButtonClick();
    void RecordButtonClick();
    void ShowBuffFloat(FloatViewAlignmentType alignment, float disX, float disY);

    bool FightRunning() const { return _fightRoutine.IsRunning(); }
    const GveStageDetailViewIps& ViewIps() const { return _viewIps; }

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void RefreshView();
    void ShowOwnLock();
    void OnPage(SpecialScrollRect* scroll, int32_t index);
    void SetWaveTip(int32_t page);
    engine::Routine StartFightRoutine();

    GveStageDetailViewIps _viewIps;
    std::vector<engine::Ref<GveEnemyWaveItem>> _enemyWaveItems;
    std::vector<engine::Ref<GveHeroCardView>> _heroCards;
    engine::RoutineHandle _fightRoutine;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
    EventToken pageToken_ = 0;
};
