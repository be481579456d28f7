#pragma once
// The junior arena screen "ArenaView" (parameter: ArenaViewParam): the current arena's name, the season or
// daily countdown, the top of the rank table and the player's own row, and the buttons for the opponent
// search, the defence team, the rewards, the records, the rules and the last season. It reloads when the
// season settlement starts or the season ends while it is open, and on every red-point change.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/ButtonBindings.h"
#include "net/AbstractCommand.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/params/ArenaParams.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class ArenaPlayerBriefInfoItem;
class CommandChangeInfo;
struct GetArenaFullDataResponseData;
class RedPointButton;
class ShowTimeText;
class TableView;

class ArenaModelView : public ModelViewBase {
public:
    // A daily end already past when the reply is handled is moved on by this much.
    static constexpr int64_t OneDay = 86400;

    GdsEnumArenaType ArenaType = GdsEnumArenaType::Junior;
    std::string ArenaId;
    int64_t ArenaSeasonEndTime = 0;
    int64_t ArenaDailyEndTime = 0;
    bool HasHistory = false;
    std::vector<ArenaPlayerBriefInfo> RankList;
    // The player's own row, kept across replies.
    ArenaPlayerBriefInfo SelfInfo;

    // Stores the kind and asks for the arena's data: the screen's only way to (re)load.
    void SetData(GdsEnumArenaType arenaType);
    bool DataReady() const override { return true; }
    void Activate() override;
    void Deactivate() override;

private:
    void OnFullData(const GetArenaFullDataResponseData& data);

    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class ArenaView : public AbstractUiViewBase<ArenaModelView> {
public:
    static constexpr const char* Name = "ArenaView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    using ArenaViewParam = ::ArenaViewParam;

    engine::NodeRef InfoContent;
    engine::NodeRef WaitContent;
    engine::Ref<engine::Text> ArenaIdText;
    engine::Ref<::ShowTimeText> ArenaSeasonEndTime;
    engine::Ref<engine::Text> CountDownKeyText;
    engine::Ref<engine::Button> IntroduceButton;
    engine::Ref<::RedPointButton> RecordButton;
    engine::Ref<::TableView> RankTableView;
    engine::Ref<engine::Button> DefenseButton;
    engine::Ref<engine::Button> RewardButton;
    engine::Ref<engine::Button> ChallengeButton;
    engine::NodeRef ArenaRulePop;
    engine::Ref<engine::Button> ArenaRulePopCloseBtn;
    engine::Ref<::ArenaPlayerBriefInfoItem> SelfInfo;
    engine::NodeRef SeasonInResultText;
    engine::Ref<engine::Button> CheckLastSeasonBtn;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    // An ArenaViewParam loads its arena and stores the auto-search flag; anything else is ignored.
    void SetData(const std::any& param) override;
    // The challenge screen's auto-search event: true opens the opponent search as the challenge button does.
    void NeedAutoShowSearchView(bool show);

    void ChallengeButtonClick();
    void DefenseButtonClick();
    void RewardButtonClick();
    void RecordButtonClick();
    void CheckLastSeasonBtnClick();

    bool NeedAutoShowSearchPopup() const { return _needAutoShowSearchPopup; }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void SetArenaName();
    void Reload();
    void OnCreateCell(::TableView* table, int index, engine::Node* cell);
    void OnDataChange(UserDataChangeTypeEnum kind);
    engine::Routine CheckResultTimeRoutine();

    bool _needAutoShowSearchPopup = false;
    engine::RoutineHandle _resultTimeRoutine;
    ButtonBindings _buttons;
    Event<bool>::Subscription _autoSearchSubscription;
    Event<::TableView*, int, engine::Node*>::Subscription _cellSubscription;
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription _dataChangeSubscription;
};
