#pragma once
// The tournament's result screen "TournamentResultView" (no parameter), opened by the battle flow before the
// fight-end reply: the waiting content until the settlement is in, then win or defeat against the opponent of
// the fight, both players with their alliances, the defeated-enemies and difficulty scores with their sum, the
// defeats used up, the replay, and the way back to the tournament screen (or to the City when the season's
// view window has closed).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/ButtonBindings.h"
#include "foundation/ui/FloatTarget.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class PlayerAvatarUi;
class TournamentFightSettlement;

class TournamentResultModelView : public ModelViewBase {
public:
    // The fight-end command's settlement; null while its reply is pending (then nothing else is filled).
    std::shared_ptr<TournamentFightSettlement> FightSettlement;
    bool Win = false;
    std::string EnemyName;
    std::string EnemyAvatar;
    int32_t EnemyLevel = 0;
    std::string EnemyAllianceName;
    std::string MyName;
    std::string MyAvatar;
    int32_t MyLevel = 0;
    std::string MyAllianceName;
    int32_t DefeatEnemiesScore = 0;
    int32_t DifficultyScore = 0;
    int32_t TotalScore = 0;
    int32_t MaxFailTimes = 0;
    int32_t CurrentFailTimes = 0;

    void UpdateInternalData() override;
    void Activate() override;
    void Deactivate() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class TournamentResultView : public AbstractUiViewBase<TournamentResultModelView> {
public:
    static constexpr const char* Name = "TournamentResultView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* NoAllianceKey = "not_join_alliance";

    engine::NodeRef InfoContent;
    engine::NodeRef WaitingContent;
    engine::NodeRef WinNode;
    engine::NodeRef LoseNode;
    engine::NodeRef WinTexts;
    engine::NodeRef LoseTexts;
    engine::Ref<engine::Text> WinValueText;
    engine::Ref<::PlayerAvatarUi> EnemyAvatar;
    engine::Ref<::PlayerAvatarUi> MyAvatar;
    engine::Ref<engine::Text> EnemyName;
    engine::Ref<engine::Text> EnemyAllianceName;
    engine::Ref<engine::Text> MyName;
    engine::Ref<engine::Text> MyAllianceName;
    engine::Ref<engine::Text> DefeatEnemiesScore;
    engine::Ref<engine::Text> DifficultyScore;
    engine::Ref<engine::Text> TotalScore;
    std::vector<engine::NodeRef> DefeatItems;
    std::vector<engine::NodeRef> DefeatMarks;
    engine::Ref<::FloatTarget> FailContentFloatTarget;
    engine::Ref<engine::Button> ContinueFightBtn;
    engine::Ref<engine::Button> BattleReplayBtn;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // The back key continues like the button, once the settlement is there.
    bool CanBeClosedByEscapeBtn() const override;
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    void ContinueFightBtnClick();
    void BattleReplayBtnClick();

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    ButtonBindings _buttons;
    engine::RoutineHandle _replayRoutine;
};
