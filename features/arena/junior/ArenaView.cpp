/*
 * Runs the arena's main screen: ranking, the player's own row, season countdown and the buttons to
 * the related screens. SetData sends a request for the full arena data, the reply fills the model
 * in OnFullData, and the change it raises leads to Refresh, which draws everything and starts a
 * routine that waits for the next season deadline. When that deadline passes, Reload sends the
 * same request and the cycle repeats. The season result time is shared through CommonData rather
 * than kept in the model, and all deadlines are compared with server time.
 */
#include "features/arena/junior/ArenaView.h"

#include <memory>
#include <utility>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/arena/JuniorArenaCommands.h"
#include "features/arena/challenge/ArenaChallengeView.h"
#include "features/arena/junior/ArenaRewardsPopView.h"
#include "features/arena/match/ArenaPlayerBriefInfoItem.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/arena/GdsArenaUnion.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/CommonData.h"
#include "net/MarkCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/TableView.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

namespace {

// The one clock for this screen, so that countdowns, the settling state and the click check agree.
int64_t ArenaViewNow() { return Foundation::Utility::GetServerTimeStamp(); }

// Does nothing when there is no UI manager. The receiving screen has to expect the type packed
// into param, as std::any keeps the exact type it was given.
void OpenArenaScreen(const std::string& name, const std::any& param) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

}  // namespace

// ---- Model view.

void ArenaModelView::SetData(GdsEnumArenaType arenaType) {
    // Remembered before the request goes out, because Reload repeats the request from this field.
    ArenaType = arenaType;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    std::make_shared<GetArenaFullDataCommand>(user ? user->UpdateTime : UserDataUpdateManager::Time, user, arenaType)
        ->Execute();
}

void ArenaModelView::Activate() {
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
            if (command.Name() != std::string(GetArenaFullDataCommand::WireName)) return;
            // A reply whose payload is of another type yields null and leaves the model untouched.
            if (const auto data = info.As<GetArenaFullDataResponseData>()) OnFullData(*data);
        });
    ModelViewBase::Activate();
}

void ArenaModelView::Deactivate() {
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

// Takes over a reply. Laurels and rank of the player's own row come from the server, while avatar,
// level, name and power are taken from the local user data.
void ArenaModelView::OnFullData(const GetArenaFullDataResponseData& data) {
    ArenaId = data.ArenaId;
    ArenaSeasonEndTime = data.ArenaSeasonEndTime;
    // Moved on once per reply: the settlement of that day is over.
    ArenaDailyEndTime = data.ArenaDailyEndTime;
    // A daily end that passed one hour ago becomes OneDay minus one hour ahead, so the countdown
    // and the rewards pop-up point to the coming settlement.
    if (ArenaDailyEndTime < ArenaViewNow()) ArenaDailyEndTime += OneDay;
    HasHistory = data.HasHistory;
    RankList = data.RankList;
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance) {
        SelfInfo.Avatar = user->Avatar;
        SelfInfo.Level = user->Level;
        SelfInfo.Name = user->Nickname;
        SelfInfo.PlayerId = user->Id;
        // Teams are stored under text keys, so the enum's number is turned into a string first.
        const std::string junior = std::to_string(static_cast<int32_t>(GdsEnumArenaTeamId::JuniorArenaTeam));
        // The power shown is that of the junior arena team if the player has one, otherwise that
        // of the default team. With neither, the previous power stays.
        if (user->ArenaTeams && user->ArenaTeams->contains(junior))
            SelfInfo.Power = user->GetTeamPower(*user->ArenaTeams, junior);
        else if (user->Teams)
            SelfInfo.Power = user->GetTeamPower(*user->Teams, user->DefaultShowTeamId);
    }
    SelfInfo.Laurel = data.SelfLaurel;
    SelfInfo.Rank = data.SelfRank;
    // Raised last, when every field is in place, since those who listen read the model.
    InvokeDataChangeEvent();
}

// ---- Screen.

void ArenaView::SetData(const std::any& param) {
    const std::shared_ptr<ArenaViewParam> record = UiViewParam::ParamAs<ArenaViewParam>(param);
    // Any other parameter is ignored: no request is sent and the current content stays.
    if (!record) return;
    // Stored before the request, so it is in place when the reply leads to Refresh, which uses it
    // up.
    _needAutoShowSearchPopup = record->NeedAutoShowSearchPopup;
    ModelView().SetData(record->ArenaType);
}

// Asks again for the same arena. ArenaId is not cleared, so the old content stays visible until
// the reply replaces it.
void ArenaView::Reload() { ModelView().SetData(ModelView().ArenaType); }

void ArenaView::Refresh() {
    ArenaModelView& model = ModelView();
    // Only the first load of a screen shows the waiting content.
    if (model.ArenaId.empty()) {
        Utility::SetActive(WaitContent, true);
        Utility::SetActive(InfoContent, false);
        return;
    }
    Utility::SetActive(WaitContent, false);
    if (CheckLastSeasonBtn) CheckLastSeasonBtn->GetNode()->SetActive(model.HasHistory);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The dot shows while the user data lists junior arena records that have not been reported as
    // seen.
    if (RedPointButton* records = RecordButton.Get())
        records->ShowRedPoint(user && !user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Junior).empty(), false);
    Utility::SetActive(InfoContent, true);
    SetArenaName();

    const int64_t resultTime = CommonData::ArenaSeasonResultTime;
    const int64_t now = ArenaViewNow();
    // A result time of 0 means no settlement. With 500, the season still runs at 499 and counts as
    // settling from 500 on.
    const bool settling = resultTime >= 1 && now >= resultTime;
    if (ChallengeButton) UiEffectHelper::SetContentGray(settling, ChallengeButton->GetNode());
    Utility::SetActive(SeasonInResultText, settling);
    if (CountDownKeyText) CountDownKeyText->GetNode()->SetActive(!settling);
    // While the season runs, this counts down to the result time, so 500 at time 440 gives 60;
    // during settling it counts down to the daily end instead.
    if (ShowTimeText* countdown = ArenaSeasonEndTime.Get())
        countdown->SetTime((settling ? model.ArenaDailyEndTime : resultTime) - now, true, nullptr, false);

    // The table is told only the number of rows; their contents are filled in by OnCreateCell as
    // the cells are created.
    if (::TableView* table = RankTableView.Get()) table->CreateTable(static_cast<int>(model.RankList.size()), true);
    if (ArenaPlayerBriefInfoItem* self = SelfInfo.Get()) self->SetData(model.SelfInfo, model.ArenaId, false);

    if (_needAutoShowSearchPopup) {
        // Cleared before the search is opened, so the refreshes that follow each reload do not
        // open it again.
        _needAutoShowSearchPopup = false;
        ChallengeButtonClick();
    }
    // Each refresh starts a new wait, so the previous one is stopped first; otherwise several
    // would run side by side and each would send its own reload.
    _resultTimeRoutine.Stop();
    _resultTimeRoutine = StartRoutine(CheckResultTimeRoutine());
}

// Names the arena after the first union that is active now and includes the player's kingdom. If
// there is none, the name comes from the kingdom's own record.
void ArenaView::SetArenaName() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const int64_t now = ArenaViewNow();
    if (GdsManager::IdArenaUnionDictionary) {
        for (auto [id, arenaUnion] : *GdsManager::IdArenaUnionDictionary) {
            // Filled in by InKingdom, which is tested last, and then used to pick the item that
            // supplies the display name.
            int32_t index = 0;
            if (!arenaUnion || !arenaUnion->InArenaUnion(now) || !arenaUnion->InKingdom(user->KingdomId, index))
                continue;
            // at() throws on an index outside the list instead of reading past its end.
            const ArenaUnionItem& item = arenaUnion->ArenaUnionItems.at(static_cast<size_t>(index));
            std::string text = I18N::GetString("ui_arena_id", {I18N::GetString(item.DisplayName)});
            // While this schedule is in progress or in its pre-end phase, a notice of the coming
            // change is added behind the name.
            const EventStatus status = arenaUnion->LastSeasonSchedule.CheckStatus(now);
            if (status == EventStatus::InProgressing || status == EventStatus::InPreEnd)
                text += I18N::GetString("ui_going_to_change");
            Utility::SetTextContent(ArenaIdText, text);
            return;
        }
    }
    // Reached when no union matched or the union table is not loaded; without a kingdom record the
    // text stays as it is.
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user->KingdomId);
    if (!kingdom) return;
    // A union id of "default" stands for no union of its own, so the kingdom's display name is
    // used. Either way the value is a text key that is translated below.
    const std::string& name = kingdom->ArenaUnionId != "default" ? kingdom->ArenaUnionId : kingdom->DisplayName;
    Utility::SetTextContent(ArenaIdText, I18N::GetString("ui_arena_id", {I18N::GetString(name)}));
}

// Waits for one deadline, reloads and ends; the refresh after the reply starts the wait for the
// next. With a result time of 500 and a season end of 800, a screen opened at 450 reloads at 500,
// then a new routine waits until 800. Past both deadlines it ends at once. The times are read anew
// each second, so a changed deadline takes effect during the wait.
engine::Routine ArenaView::CheckResultTimeRoutine() {
    if (ArenaViewNow() < CommonData::ArenaSeasonResultTime) {
        while (ArenaViewNow() < CommonData::ArenaSeasonResultTime) co_await engine::WaitForSecondsRealtime(1.0f);
        Reload();
    } else if (ArenaViewNow() < ModelView().ArenaSeasonEndTime) {
        while (ArenaViewNow() < ModelView().ArenaSeasonEndTime) co_await engine::WaitForSecondsRealtime(1.0f);
        Reload();
    }
}

void ArenaView::OnCreateCell(::TableView* table, int index, engine::Node* cell) {
    // The event is raised for every table in the UI, so cells of other tables are turned away
    // here.
    if (!table || table != RankTableView.Get() || !cell) return;
    const ArenaModelView& model = ModelView();
    // The negative test comes first, as the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= model.RankList.size()) return;
    if (auto* row = cell->GetComponentInChildren<ArenaPlayerBriefInfoItem>())
        row->SetData(model.RankList[static_cast<size_t>(index)], model.ArenaId, false);
}

void ArenaView::OnDataChange(UserDataChangeTypeEnum kind) {
    // A red point change may mean new records, so the data is fetched again, but not while the
    // arena type is None.
    if (kind == UserDataChangeTypeEnum::RedPointChange && ModelView().ArenaType != GdsEnumArenaType::None) Reload();
}

void ArenaView::NeedAutoShowSearchView(bool show) {
    if (show) ChallengeButtonClick();
}

void ArenaView::ChallengeButtonClick() {
    // Checked again at the click, because the season may have ended since the last refresh. In
    // that case the button turns grey now and a notice appears instead of the opponent search.
    const int64_t resultTime = CommonData::ArenaSeasonResultTime;
    if (resultTime > 0 && resultTime < ArenaViewNow()) {
        if (ChallengeButton) UiEffectHelper::SetContentGray(true, ChallengeButton->GetNode());
        CommonNoticeTip::ShowNotice(I18N::GetString("ui_arena_processing"));
        return;
    }
    OpenArenaScreen("ArenaMatchOpponentPopup", ModelView().ArenaId);
}

void ArenaView::DefenseButtonClick() {
    // The same text key under which OnFullData looks up the junior team.
    const std::string junior = std::to_string(static_cast<int32_t>(GdsEnumArenaTeamId::JuniorArenaTeam));
    OpenArenaScreen("EditTeamPage", std::shared_ptr<UiViewParam>(std::make_shared<EditTeamPageParam>(
                                        EditTeamPageModeEnum::ArenaDefenceTeam, std::nullopt, std::nullopt, junior,
                                        ModelView().ArenaType, 0, std::nullopt, false)));
}

void ArenaView::RewardButtonClick() {
    const ArenaModelView& model = ModelView();
    // The rank is passed as the server counts it; the pop-up adds 1 for display. The record is
    // converted to a pointer to its base class first, because std::any keeps that exact type.
    OpenArenaScreen(ArenaRewardsPopView::Name,
                    std::shared_ptr<UiViewParam>(std::make_shared<ArenaRewardsPopView::ViewParam>(
                        model.SelfInfo.Rank, model.ArenaDailyEndTime)));
}

void ArenaView::RecordButtonClick() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (user) {
        // Collected before the pop-up opens. The list is moved into the command, so it must not be
        // used after that.
        std::vector<std::string> unseen = user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Junior);
        if (!unseen.empty())
            std::make_shared<ChangeFlagCommand>(user->UpdateTime, user, std::move(unseen),
                                                BagRedPointTypeEnum::ArenaRecord, 1, false)
                ->Execute();
    }
    OpenArenaScreen("ArenaRecordPopup", ModelView().ArenaId);
    // The dot goes out at once, without waiting for the command's reply.
    if (RedPointButton* records = RecordButton.Get()) records->ShowRedPoint(false, false);
}

void ArenaView::CheckLastSeasonBtnClick() { OpenArenaScreen("ArenaLastSeasonPopupView", ModelView().ArenaType); }

// Connects the buttons and three events shared beyond this screen. Their handlers capture this, so
// BeforeBaseOnDisable has to release every one of them.
void ArenaView::BeforeBaseOnEnable() {
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        _buttons.Bind(button, std::move(action));
    };
    bind(ChallengeButton, [this] { ChallengeButtonClick(); });
    bind(DefenseButton, [this] { DefenseButtonClick(); });
    bind(RewardButton, [this] { RewardButtonClick(); });
    // This button is a wrapper with a red dot, so the click is bound to the button inside it.
    if (RedPointButton* records = RecordButton.Get()) bind(records->Btn, [this] { RecordButtonClick(); });
    bind(CheckLastSeasonBtn, [this] { CheckLastSeasonBtnClick(); });
    // The rules are a node of this screen that is switched on and off, not a screen opened through
    // the UI manager.
    bind(IntroduceButton, [this] { Utility::SetActive(ArenaRulePop, true); });
    bind(ArenaRulePopCloseBtn, [this] { Utility::SetActive(ArenaRulePop, false); });
    _autoSearchSubscription =
        ArenaChallengeView::NeedAutoShowSearchViewAction.Subscribe([this](bool show) { NeedAutoShowSearchView(show); });
    _cellSubscription = ::TableView::CreateCellEvent.Subscribe(
        [this](::TableView* table, int index, engine::Node* cell) { OnCreateCell(table, index, cell); });
    _dataChangeSubscription = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo&) { OnDataChange(kind); });
    // Sent last, so whatever reacts to the tutorial step finds the buttons and listeners
    // connected.
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::ArenaOpen);
}

void ArenaView::BeforeBaseOnDisable() {
    _buttons.Clear();
    _autoSearchSubscription.Reset();
    _cellSubscription.Reset();
    _dataChangeSubscription.Reset();
    // Ends the deadline wait, so a hidden screen sends no reload. The next Refresh starts a new
    // one.
    _resultTimeRoutine.Stop();
}

void ArenaView::Register() {
    using engine::AddField;
    using V = ArenaView;
    auto& type = RegisterScreenType<V>("ArenaView");
    AddField(type, "InfoContent", &V::InfoContent);
    AddField(type, "WaitContent", &V::WaitContent);
    AddField(type, "ArenaIdText", &V::ArenaIdText);
    // This is the countdown widget, not the model's time of the same name; SelfInfo below is
    // likewise the row widget, not the player's data.
    AddField(type, "ArenaSeasonEndTime", &V::ArenaSeasonEndTime);
    AddField(type, "CountDownKeyText", &V::CountDownKeyText);
    AddField(type, "IntroduceButton", &V::IntroduceButton);
    AddField(type, "RecordButton", &V::RecordButton);
    AddField(type, "RankTableView", &V::RankTableView);
    AddField(type, "DefenseButton", &V::DefenseButton);
    AddField(type, "RewardButton", &V::RewardButton);
    AddField(type, "ChallengeButton", &V::ChallengeButton);
    AddField(type, "ArenaRulePop", &V::ArenaRulePop);
    AddField(type, "ArenaRulePopCloseBtn", &V::ArenaRulePopCloseBtn);
    AddField(type, "SelfInfo", &V::SelfInfo);
    AddField(type, "SeasonInResultText", &V::SeasonInResultText);
    AddField(type, "CheckLastSeasonBtn", &V::CheckLastSeasonBtn);
}
