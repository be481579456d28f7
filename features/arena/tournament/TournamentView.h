#pragma once
// The tournament screen "TournamentView" (no parameter): the season's phase with its countdown and day
// caption, the special rule with its team constraints, and either the sign-up panel or the player's panel
// (defence team, rank level, score, team power, defeats, fight and revive buttons), with the buttons to the
// rule, reward, record and standings pop-ups. Each showing asks for the player's standing and waits for it.
// Beside it the season announcement "TournamentPopupView", whose go button leads to the arena list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/arena/ArenaSeasonPopupView.h"
#include "features/arena/TournamentCommands.h"
#include "features/arena/junior/ArenaStatus.h"
#include "foundation/ui/ButtonBindings.h"
#include "foundation/ui/FloatTarget.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class CommandChangeInfo;
class CommonTeamPage;
class ConstraintItem;
class ShowTimeText;
class UiConstraintItem;
class UserData;

class TournamentModelView : public ModelViewBase {
public:
    // The last standing; the model view is ready only with it.
    std::optional<GetTournamentDataCommand::ResponseData> ResponseData;

    ArenaStatus Status = ArenaStatus::FunctionNotReady;
    int64_t LeftTime = 0;
    std::string CountDownKeyInfo;
    std::string FightDaysStr;
    std::string SpecialRuleName;
    std::string SpecialRuleDesc;
    std::vector<std::shared_ptr<ConstraintItem>> ConstraintItems;
    int32_t FailTimes = 0;
    int32_t MaxFailTimes = 0;
    int32_t ReviveCost = 0;
    std::string ScoreStr;
    std::string RankStr;
    int32_t DefenceTeamPower = 0;
    bool Applied = false;

    bool StatusCanShowFightButton() const { return InFightOrResult(); }
    bool StatusCanShowReviveButton() const { return InFightOrResult(); }

    // The phase, countdown and caption at the server time t. The fight window is cut into days of the
    // settings' defence score period; a period of 0 or less makes the whole window one day.
    void RefreshStatus(int64_t t);
    // The fight day at t: 1 from the fight start, 2 from one period later, and so on (1 without a period).
    static int32_t FightDay(int64_t t, int64_t fightStart, int32_t period);

    bool DataReady() const override { return ResponseData.has_value(); }
    void UpdateInternalData() override;
    void ClearData() override { ResponseData.reset(); }
    void Activate() override;
    void Deactivate() override;
    // Only raises the data change: the phase is worked out again from the clock.
    void Refresh() { InvokeDataChangeEvent(); }

private:
    bool InFightOrResult() const { return Status == ArenaStatus::InProgress || Status == ArenaStatus::InResult; }

    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class TournamentView : public AbstractUiViewBase<TournamentModelView> {
public:
    static constexpr const char* Name = "TournamentView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* JoinActivityName = "Tournament";
    static constexpr const char* JoinActionName = "ClickJoinBtn";

    engine::NodeRef Content;
    engine::NodeRef WaitingCircle;
    engine::Ref<engine::Text> FightDayText;
    engine::Ref<engine::Text> SpecialRuleNameText;
    engine::Ref<engine::Text> SpecialRuleDescText;
    engine::NodeRef ConstraintContent;
    engine::Ref<engine::Text> CountDownKeyText;
    engine::Ref<::ShowTimeText> CountDownTime;
    engine::NodeRef NotApplyContent;
    engine::Ref<engine::Button> ApplyButton;
    engine::Ref<engine::Text> ApplyInfoText;
    engine::NodeRef InFightText;
    engine::NodeRef ApplyContent;
    engine::Ref<engine::Text> TeamTopKeyText;
    engine::Ref<::CommonTeamPage> DefenseTeam;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Text> TeamPowerText;
    engine::Ref<engine::Button> FightButton;
    engine::Ref<engine::Button> ReviveButton;
    engine::Ref<engine::Text> ReviveCostNumText;
    std::vector<engine::NodeRef> FailItems;
    std::vector<engine::NodeRef> FailMarks;
    engine::Ref<::FloatTarget> FailContentFloatTarget;
    engine::Ref<engine::Button> InfoButton;
    engine::Ref<engine::Button> ShowSpecialRuleButton;
    engine::Ref<engine::Button> SmallInfoButton;
    engine::Ref<engine::Button> RuleButton;
    engine::Ref<engine::Button> RewardButton;
    engine::Ref<engine::Button> RecordButton;
    engine::Ref<engine::Button> RankButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    void ApplyButtonClick();
    void FightButtonClick();
    void ReviveButtonClick();
    void RecordButtonClick();

    // The defeat tip of the tournament screen and the result screen, beside the target.
    static void ShowFailTimesTip(engine::Node* target, FloatViewAlignmentType alignment, float disX, float disY);
    // The first `count` nodes of a row of marks shown, the others hidden.
    static void ShowFirst(const std::vector<engine::NodeRef>& nodes, int32_t count);

    static void Register();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void RefreshConstraints();
    void RefreshApplyContent();
    void RefreshNotApplyContent();
    // False before and after the fights, with the phase's notice.
    bool FightsRunning();
    void OpenRulePopup(bool showRule);

    ButtonBindings _buttons;
    std::vector<engine::Ref<UiConstraintItem>> _constraintItems;
};

class TournamentPopupView final : public ArenaSeasonPopupView<TournamentPopupView> {
public:
    static constexpr const char* Name = "TournamentPopupView";
};
