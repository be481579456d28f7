#pragma once
// The ranked arena screen "RankArenaView" (parameter: whether this opening leads through the score change and
// the power notice): the season, the band with its score bar, the season's highest band, the phase countdown,
// the fights left with their purchase, and the buttons to the rules, rewards, standings, records, missions,
// defence team and fight. Each showing asks for the player's standing; the reply restores the previous
// season's attack team when the current one is empty and may open the season inheritance.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "base/Event.h"
#include "features/arena/RankArenaCommands.h"
#include "features/arena/junior/ArenaStatus.h"
#include "foundation/ui/ButtonBindings.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class AsynchronousLoadSpriteComponent;
class CommandChangeInfo;
class RedPointButton;
class ShowTimeText;
struct ArenaCommonResponseData;

class RankArenaModelView : public ModelViewBase {
public:
    std::optional<GetRankArenaDataCommand::ResponseData> ResponseData;

    std::string CurrentArenaRank;
    std::string CurrentArenaRanking;
    std::string CurrentArenaRankingIconPath;
    int32_t CurrentArenaScore = 0;
    int32_t CurrentArenaScoreRangeMin = 0;
    int32_t CurrentArenaScoreRangeMax = 0;  // -1 for the open top band
    std::string CurrentSeasonHighestArenaRanking;
    int32_t CurrentSeasonIndex = 0;
    int64_t LeftTime = 0;
    int32_t MaxFightTime = 0;
    bool BuyFightTimesEnable = false;
    bool CanBuyFightTimes = false;
    int32_t TeamPowerNoticeRatio = 0;
    bool TriggerSeasonInherit = false;
    std::string LastSeasonRank;
    int32_t LastSeasonScore = 0;
    std::string BattleMapPath;
    ArenaStatus Status = ArenaStatus::FunctionNotReady;
    std::string CountDownKeyInfo;
    bool CanCollectReward = false;
    bool NotParticipateYet = true;
    bool CanClickParticipateButton = false;

    // Fight start <= now < fight end.
    bool InFightTime() const;
    // Now >= fight start.
    bool InShowButtonTime() const;

    bool DataReady() const override { return ResponseData.has_value(); }
    void UpdateInternalData() override;
    void ClearData() override { ResponseData.reset(); }
    void Activate() override;
    void Deactivate() override;
    // Only raises the data change: the phase is worked out again from the clock.
    void Refresh() { InvokeDataChangeEvent(); }

    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                               const CommandChangeInfo& info);

private:
    void UpdateStatus();
    // The previous season's attack team, cleaned slot by slot, saved when the current one has no hero.
    void RestorePreviousAttackTeam();

    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription _dataChangeSubscription;
};

class RankArenaView : public AbstractUiViewBase<RankArenaModelView> {
public:
    static constexpr const char* Name = "RankArenaView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    // The fights line's colours: fights left, none left.
    static constexpr const char* FightsLeftFormat = "<color=#98FD79>{0}/{1}</color>";
    static constexpr const char* NoFightsLeftFormat = "<color=#FF7D55>{0}/{1}</color>";

    engine::NodeRef InfoContent;
    engine::NodeRef WaitContent;
    engine::Ref<engine::Button> InfoButton;
    engine::Ref<engine::Text> CurrentSeasonHighestRankText;
    engine::Ref<engine::Text> CurrentRankText;
    engine::Ref<engine::Image> CurrentRankIcon;
    engine::Ref<engine::Slider> RankScoreSlider;
    engine::Ref<engine::Text> RankScoreRangeText;
    engine::Ref<engine::Text> CurrentSeasonTitleText;
    engine::Ref<engine::Text> CountDownKeyText;
    engine::Ref<::ShowTimeText> CountDownText;
    engine::Ref<::RedPointButton> RewardButton;
    engine::Ref<engine::Button> RankButton;
    engine::Ref<engine::Button> RecordButton;
    engine::Ref<engine::Button> EditTeamButton;
    engine::Ref<engine::Button> GoFightButton;
    engine::Ref<engine::Text> LeftTimeText;
    engine::Ref<engine::Button> BuyLeftTimeButton;
    engine::Ref<engine::Button> ParticipateButton;
    engine::Ref<::AsynchronousLoadSpriteComponent> AsynchronousLoadSpriteComponent;
    engine::Ref<engine::Button> CheckRankRewardButton;
    engine::Ref<::ShowTimeText> FightChancesResetTime;
    engine::Ref<engine::Text> SignedInTipText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    // A bool; anything else counts as false.
    void SetData(const std::any& param) override;

    void GoFightButtonClick();
    void BuyLeftTimesButtonClick();
    void GetPlayerInfo(const std::shared_ptr<ArenaCommonResponseData>& responseData);
    // True while a locked-opponent search waits for its answer.
    bool WaitsForLockedOpponent() const { return _lockedOpponentSubscription.Active(); }
    void StopWaitingForLockedOpponent();

    static void OpenDefenceTeamEditor(bool showChangeFormation);
    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // The inheritance and score change pop-ups count as open from the call on: a first opening loads its
    // template over frames before the screen enters the stack.
    void OpenSequencePopup(const std::string& name, const std::any& param);
    bool SequencePopupOpen(const std::string& name) const;
    engine::Routine CheckPopupRoutine();
    void RefreshScoreChange();
    void RefreshTeamPowerNotice();
    void OpenRulePopup(bool showRule);

    bool _showScoreChange = false;
    bool _scoreChangeRefreshed = false;
    bool _teamPowerNoticed = false;
    bool _inheritShowed = false;
    engine::RoutineHandle _popupCor;
    std::unordered_set<std::string> _loadingPopups;
    ButtonBindings _buttons;
    Event<const std::shared_ptr<ArenaCommonResponseData>&>::Subscription _lockedOpponentSubscription;
    // A refused locked-opponent search ends the wait, so no later matchmaking answer lands here.
    AbstractCommand::CommandExecuteFailEvent::Subscription _lockedSearchFailSubscription;
};
