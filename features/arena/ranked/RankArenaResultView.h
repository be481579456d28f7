#pragma once
// The ranked arena's result screen "RankArenaResultView" (parameter: the nullable victory): behind the common
// mask until the ranked fight-end reply is in, then the outcome against the named opponent, the old and the new
// band with the change animation, the score change and the new score, the rise and season-high marks, the
// replay and the way back to the ranked arena screen.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/ui/ButtonBindings.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class RankingArenaFightSettlement;

class RankArenaResultModelView : public ModelViewBase {
public:
    std::optional<bool> Win;
    std::string EnemyName;
    // The fight-end command's settlement; null while its reply is pending.
    std::shared_ptr<RankingArenaFightSettlement> FightSettlement;
    std::string OldRankIconPath;
    std::string OldRankName;
    std::string NewRankIconPath;
    std::string NewRankName;
    std::string ChangeScore;
    int32_t CurrentScore = 0;
    int32_t CurrentMaxScore = 0;
    bool IsHistoryHighestRank = false;
    bool RankUp = false;
    bool RankDown = false;

    void SetData(std::optional<bool> win);
    bool DataReady() const override { return Win.has_value(); }
    void UpdateInternalData() override;
    void ClearData() override;
    void Activate() override;
    void Deactivate() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class RankArenaResultView : public AbstractUiViewBase<RankArenaResultModelView> {
public:
    static constexpr const char* Name = "RankArenaResultView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* UpParameter = "Up";

    engine::Ref<engine::Image> WinBg;
    engine::Ref<engine::Image> LoseBg;
    engine::NodeRef WinAnimation;
    engine::NodeRef LoseAnimation;
    engine::Ref<engine::Text> WinText;
    engine::Ref<engine::Text> LoseText;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> BattleReplayBtn;
    engine::NodeRef ScoreChangeContent;
    engine::NodeRef OldRankContent;
    engine::Ref<engine::Image> OldRankIcon;
    engine::Ref<engine::Text> OldRankName;
    engine::NodeRef NewRankContent;
    engine::Ref<engine::Image> NewRankIcon;
    engine::Ref<engine::Text> NewRankName;
    engine::Ref<engine::Animator> RankAnimator;
    engine::Ref<engine::Text> ChangeScoreText;
    engine::Ref<engine::Text> TotalScoreText;
    engine::NodeRef HistoryHighestMark;
    engine::NodeRef RankUpMark;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // The back key leaves like the next button, once the outcome is there.
    bool CanBeClosedByEscapeBtn() const override;
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    // A bool or an optional bool; anything else counts as no outcome.
    void SetData(const std::any& param) override;
    void NextButtonClick();
    void BattleReplayBtnClick();

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void RefreshScoreChangeInfo();
    void ProcessAndClose();

    ButtonBindings _buttons;
    engine::RoutineHandle _replayRoutine;
};
