/*
 * Works out the tournament's current phase from the server clock and the player's data, turns it
 * into ready texts and numbers, and shows them on a screen whose buttons follow that phase.
 * TournamentModelView calculates: UpdateInternalData fixes the status through RefreshStatus, then
 * fills the fields that TournamentView::Refresh copies to the widgets. The screen starts behind a
 * waiting circle and sends a data request; the answer, a locally accepted apply or revive, or the
 * countdown's callback leads to new values. The user data is shared global state and may be null.
 * Greyed buttons still answer, so the click handlers test the status again.
 */
#include "features/arena/tournament/TournamentView.h"

#include <algorithm>
#include <cmath>

#include "base/Conversions.h"
#include "features/analytics/DataLogTypes.h"
#include "features/analytics/DataLogUtility.h"
#include "features/arena/ranked/RankArenaRulePopupView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/ModeBattleRule.h"
#include "net/CommonData.h"
#include "net/MarkCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/cards/CommonTeamPage.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ArenaParams.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiConstraintItem.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

namespace tournament_view {

// The tournament's phases and its commands run on the server clock.
int64_t Now() { return Foundation::Utility::GetServerTimeStamp(); }

// Hands out the manager's own pointer by reference, not a copy. It can be null, so the click
// handlers test it before use.
const std::shared_ptr<UserData>& User() { return UserDataUpdateManager::UserDataInstance; }

// Without a UiManager the call does nothing. The parameter travels as std::any, which remembers
// the exact type put in, so the type at the call site is part of the agreement with the screen
// that opens.
void OpenTournamentScreen(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

void Notice(const char* key) { CommonNoticeTip::ShowNotice(I18N::GetString(key)); }

// Greyed, still answering its taps (the phase's notice).
void SetGray(const engine::Ref<engine::Button>& button, bool gray) {
    if (engine::Button* widget = button.Get()) UiEffectHelper::SetContentGray(gray, widget->GetNode());
}

// Takes the button off the screen altogether, unlike SetGray, which leaves it tappable. An unset
// button is skipped.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* widget = button.Get()) widget->GetNode()->SetActive(shown);
}

// ceil(a / b) in single precision, as the day arithmetic is defined.
float CeilDays(int64_t seconds, int32_t period) {
    // Rounds a started period up: 90000 seconds with a period of 86400 give 2, exactly 86400 give
    // 1, and 0 gives 0. Pass the span between two times, as the callers do, not a raw timestamp: a
    // float holds whole numbers exactly only up to 16777216. The period must not be 0; both
    // callers test that first.
    return std::ceil(static_cast<float>(seconds) / static_cast<float>(period));
}

// 0 stands for missing settings. FightDay and RefreshStatus both treat a period of 0 or less as a
// fight phase of one single day.
int32_t Period(const UserData& user) {
    return user.GdsTournamentSetting ? user.GdsTournamentSetting->DefenceScorePeriod : 0;
}

}  // namespace tournament_view

using namespace tournament_view;

// ---- Model view.

int32_t TournamentModelView::FightDay(int64_t t, int64_t fightStart, int32_t period) {
    // Without a usable period the division is skipped and the whole fight counts as day 1.
    if (period <= 0) return 1;
    // The added second makes days start on their first second: with a period of 86400, the fight's
    // start gives ceil(1 / 86400) = 1, and 86400 seconds later ceil(86401 / 86400) = 2. Without it
    // the very first second would be day 0.
    return base::ToInt32(CeilDays(t - fightStart + 1, period));
}

// Sets the status, the countdown's text and the seconds left for time t. The tests run in time
// order and each window includes its start but not its end, so at exactly fightStart the status is
// already InProgress, and at exactly fightEnd it is InResult.
void TournamentModelView::RefreshStatus(int64_t t) {
    const std::shared_ptr<UserData>& user = User();
    // Cleared first because the not-ready exit below sets the status alone; otherwise the
    // countdown of an earlier phase would remain.
    CountDownKeyInfo.clear();
    LeftTime = 0;
    // 1.
    if (!user || t < user->TournamentViewStartTime || t >= user->TournamentViewEndTime) {
        Status = ArenaStatus::FunctionNotReady;
        return;
    }
    const int64_t fightStart = user->TournamentFightStartTime;
    const int64_t fightEnd = user->TournamentFightEndTime;
    // 2.
    if (t < fightStart) {
        Status = ArenaStatus::NotBegin;
        CountDownKeyInfo = I18N::GetString("count_down_signin_end");
        LeftTime = fightStart - t;
        return;
    }
    // 3.
    if (t < fightEnd) {
        Status = ArenaStatus::InProgress;
        const int32_t period = Period(*user);
        // With no period there is no next day to count to, so the countdown goes straight to the
        // end of the fight.
        bool lastDay = period <= 0;
        float elapsed = 0;
        if (!lastDay) {
            // A shorter final day counts as a full one: a fight of 2.5 periods has a total of 3,
            // and its third day runs to fightEnd rather than to a full period's end.
            const float total = CeilDays(fightEnd - fightStart, period);
            // Unlike FightDay, no second is added here, so on an exact day boundary this still
            // gives the day that has just ended.
            elapsed = CeilDays(t - fightStart, period);
            lastDay = elapsed == total;
        }
        if (lastDay) {
            CountDownKeyInfo = I18N::GetString("count_down_fight_end");
            LeftTime = fightEnd - t;
        } else {
            CountDownKeyInfo = I18N::GetString("ui_tournament_next_battle_day");
            // Counts to the end of the current day: 90000 seconds into the fight with a period of
            // 86400, elapsed is 2 and 2 * 86400 - 90000 = 82800 seconds are left. On an exact
            // boundary, the fight's first second included, the difference is 0; the minimum of 1
            // keeps the countdown positive, and one second later the next day's value applies.
            LeftTime = std::max<int64_t>(1, fightStart + base::ToInt64(elapsed) * period - t);
        }
        return;
    }
    // 4.
    Status = ArenaStatus::InResult;
    CountDownKeyInfo = I18N::GetString("count_down_view_end");
    LeftTime = user->TournamentViewEndTime - t;
}

// One timestamp serves both the status and the day number, so the two cannot disagree when a
// boundary passes during the call.
void TournamentModelView::UpdateInternalData() {
    const int64_t t = Now();
    RefreshStatus(t);
    // The other fields keep their earlier values on this exit. It also covers a missing user, for
    // which RefreshStatus reports FunctionNotReady, so the dereference below has a valid object.
    if (Status == ArenaStatus::FunctionNotReady || Status == ArenaStatus::Locked) return;
    const UserData& user = *User();
    const GdsTournamentSetting* setting = user.GdsTournamentSetting;
    switch (Status) {
        case ArenaStatus::NotBegin:
            FightDaysStr = I18N::GetString("tournament_signin_day");
            break;
        case ArenaStatus::InProgress:
            FightDaysStr =
                I18N::GetString("tournament_battle_day", {FightDay(t, user.TournamentFightStartTime, Period(user))});
            break;
        default:
            FightDaysStr = I18N::GetString("tournament_result_day");
            break;
    }
    // A tournament may have no special rule: the record is then null, both texts become empty and
    // the constraint list stays cleared.
    const GdsSpecialRule* rule = OptionalRecord(GdsManager::IdSpecialRuleDictionary, user.TournamentSpecialRuleId);
    SpecialRuleName = rule ? I18N::GetString(rule->DisplayName) : std::string();
    SpecialRuleDesc = rule ? I18N::GetString(rule->Desc) : std::string();
    ConstraintItems.clear();
    if (rule && rule->Constraint && rule->Constraint->Items) ConstraintItems = *rule->Constraint->Items;
    FailTimes = user.TournamentFailTimes;
    // Missing settings give 0 for both the limit and the cost, which hides the fight button, as no
    // fail count from 0 up is below 0.
    MaxFailTimes = setting ? setting->FailTimes : 0;
    ReviveCost = setting ? setting->FailRefillPrice : 0;
    // A score of -1 means there is none yet and shows as a dash; 0 is a real score and shows as 0.
    ScoreStr = CommonData::TournamentScore == -1 ? "-" : std::to_string(CommonData::TournamentScore);
    RankStr = "-";
    if (CommonData::TournamentRank != -1 && setting) {
        std::optional<std::string> name;
        setting->GetTournamentRankLevel(CommonData::TournamentRank, name);
        // A rank beyond the last level has no name either.
        RankStr = name.value_or("-");
    }
    const std::string& defence = user.TournamentDefenceTeamId;
    // The team is looked up before its power is asked for; without teams, or without one under the
    // defence id, the power is 0.
    DefenceTeamPower =
        user.ArenaTeams && user.ArenaTeams->get(defence) ? user.GetTeamPower(*user.ArenaTeams, defence) : 0;
    // An application counts only if its time lies strictly inside the current view window. With a
    // window from 1000 to 5000, a time of 900 left from an earlier tournament means not applied,
    // and so does 1000 itself.
    Applied = user.TournamentViewStartTime < user.TournamentApplyTime &&
              user.TournamentApplyTime < user.TournamentViewEndTime;
}

void TournamentModelView::Activate() {
    // Data requests are taken at the server's response, while apply and revive already count once
    // their local check succeeds, so the screen need not wait for the server on those two. Other
    // commands are ignored.
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            const std::string name = command.Name().value_or("");
            if (kind == AbstractCommand::CommandExecuteEnum::Response && name == GetTournamentDataCommand::WireName) {
                // If the info holds no such response, the earlier ResponseData stays, yet the
                // change event is still raised.
                if (const auto data = info.As<GetTournamentDataCommand::ResponseData>()) ResponseData = *data;
                InvokeDataChangeEvent();
            } else if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess &&
                       (name == TournamentApplyCommand::WireName || name == TournamentReviveCommand::WireName)) {
                InvokeDataChangeEvent();
            }
        });
    ModelViewBase::Activate();
}

void TournamentModelView::Deactivate() {
    // The handler captured the raw this pointer, so the subscription must end before the model
    // goes away.
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

// ---- Screen.

void TournamentView::PreparePreLoadResources() { AddPreloadTemplate(UiConstraintItem::TemplatePath); }

// Draws the whole screen from the model's fields. The order matters: an ended tournament closes
// the screen before anything is filled, and the apply or not-apply part is switched on before its
// own widgets are set.
void TournamentView::Refresh() {
    TournamentModelView& model = ModelView();
    // 1.
    if (model.Status == ArenaStatus::FunctionNotReady) {
        Notice("tournament_ended");
        CloseMethod();
        return;
    }
    // 2.
    Utility::SetActive(Content, true);
    Utility::SetActive(WaitingCircle, false);
    Utility::SetTextContent(FightDayText, model.FightDaysStr);
    Utility::SetTextContent(SpecialRuleNameText, model.SpecialRuleName);
    Utility::SetTextContent(SpecialRuleDescText, model.SpecialRuleDesc);
    RefreshConstraints();
    Utility::SetTextContent(CountDownKeyText, model.CountDownKeyInfo);
    // The callback asks the model to calculate again, which moves the screen on to the next day or
    // phase. It holds an engine reference instead of this, so a view that no longer exists by then
    // is skipped.
    if (ShowTimeText* countdown = CountDownTime.Get())
        countdown->SetTime(
            model.LeftTime, true,
            [ref = engine::Ref<TournamentView>(this)] {
                if (TournamentView* view = ref.Get()) view->ModelView().Refresh();
            },
            false);
    // 3 and 4.
    Utility::SetActive(ApplyContent, model.Applied);
    Utility::SetActive(NotApplyContent, !model.Applied);
    if (model.Applied)
        RefreshApplyContent();
    else
        RefreshNotApplyContent();
}

void TournamentView::RefreshConstraints() {
    const engine::Template* source = nullptr;
    // Searches the preloaded units for the row template that PreparePreLoadResources asked for;
    // the path must be the same in both places.
    for (const auto& unit : AllLoadResourceUnit)
        if (unit && unit->Loaded && unit->ResourcePath == UiConstraintItem::TemplatePath) source = unit->Resource;
    // A row template that did not load leaves the rows as they are.
    if (!source) return;
    engine::Node* parent = ConstraintContent.Get();
    RefreshItemList<UiConstraintItem, std::shared_ptr<ConstraintItem>>(
        _constraintItems, &ModelView().ConstraintItems, nullptr,
        [](UiConstraintItem* row, const std::shared_ptr<ConstraintItem>& item) { row->SetData(item); }, parent,
        [source, parent]() -> UiConstraintItem* {
            // Gives null when the template cannot be instantiated or its node lacks the row
            // component.
            engine::Node* made = ViewHelper::InstantiateTemplate(*source, parent);
            return made ? made->GetComponent<UiConstraintItem>() : nullptr;
        });
}

void TournamentView::RefreshApplyContent() {
    const TournamentModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = User();
    Utility::SetTextContent(
        TeamTopKeyText,
        I18N::GetString(model.Status == ArenaStatus::NotBegin ? "ui_tournament_tap_edit_team" : "ui_defense_team"));
    Utility::SetTextContent(RankText, model.RankStr);
    Utility::SetTextContent(ScoreText, model.ScoreStr);
    Utility::SetTextContent(TeamPowerText, std::to_string(model.DefenceTeamPower));
    // When no teams come back the page receives an empty dictionary, so it is still set up with
    // the defence team's id.
    if (CommonTeamPage* page = DefenseTeam.Get()) {
        std::optional<Dict<TeamData>> teams = UserData::GetCloneTeamDataByTeamTypeAndOtherType(
            *user, EditTeamPageModeEnum::ArenaDefenceTeam, GdsEnumArenaType::Tournament, 0, false, std::nullopt);
        page->SetData(GdsEnumTeamType::ArenaTeam, teams.value_or(Dict<TeamData>{}), user->TournamentDefenceTeamId,
                      nullptr, GdsEnumArenaType::Tournament);
    }
    const bool fightsLeft = user->TournamentFightTimes != 0;
    const ArenaStatus status = model.Status;
    // The fight and revive buttons exclude each other by fail count. With a maximum of 3, two
    // fails still show the fight button; the third hides it and makes the revive button possible.
    SetShown(FightButton, model.FailTimes < model.MaxFailTimes);
    SetGray(FightButton, status == ArenaStatus::NotBegin || status == ArenaStatus::InResult ||
                             (status == ArenaStatus::InProgress && !fightsLeft));
    // A player with no fights left can still use a revival if the recovery time falls before the
    // fight's end.
    const bool recoveryLeft = user->TournamentFightTimesRecoverTime < user->TournamentFightEndTime;
    SetShown(ReviveButton, model.StatusCanShowReviveButton() && model.FailTimes == model.MaxFailTimes &&
                               (fightsLeft || recoveryLeft));
    // The button is shown only when the fails equal the maximum, so a count of 0 matters here when
    // the maximum is 0 too: there is nothing to revive from.
    SetGray(ReviveButton, status == ArenaStatus::InResult || model.FailTimes == 0);
    // Two node lists share one row of places: the first shows as many as there are fails allowed,
    // the second marks the fails already used.
    ShowFirst(FailItems, model.MaxFailTimes);
    ShowFirst(FailMarks, model.FailTimes);
    Utility::SetTextContent(ReviveCostNumText, std::to_string(model.ReviveCost));
}

void TournamentView::RefreshNotApplyContent() {
    const ArenaStatus status = ModelView().Status;
    Utility::SetActive(InFightText, status == ArenaStatus::InProgress);
    // Applying is possible only before the fights begin. The greyed button still leads to
    // ApplyButtonClick, which then shows a notice.
    SetGray(ApplyButton, status != ArenaStatus::NotBegin);
    Utility::SetTextContent(ApplyInfoText,
                            I18N::GetString(status == ArenaStatus::NotBegin ? "ui_tournament_apply_notice"
                                                                            : "ui_tournament_cannot_apply_now"));
}

void TournamentView::ApplyButtonClick() {
    const std::shared_ptr<UserData>& user = User();
    if (ModelView().Status != ArenaStatus::NotBegin || !user) {
        Notice("ui_tournament_cannot_apply_now");
        return;
    }
    // Logged only once the phase and the user have passed the test, so refused taps leave no
    // entry.
    DataLogUtility::UpdateJoinActivityLog({JoinActivityName, JoinActionName});
    // The parameter is turned into a pointer to the base type on purpose: std::any_cast needs the
    // exact stored type and would not convert a pointer to the derived class. Opening the page
    // does not apply by itself; the change arrives later through TournamentApplyCommand.
    OpenTournamentScreen("EditTeamPage", std::shared_ptr<UiViewParam>(std::make_shared<EditTeamPageParam>(
                                             EditTeamPageModeEnum::ArenaDefenceTeam, std::nullopt, std::nullopt,
                                             user->TournamentDefenceTeamId, GdsEnumArenaType::Tournament, std::nullopt,
                                             std::nullopt, false)));
}

// Shared gate of the fight and revive buttons. It shows the fitting notice itself, so a caller
// that gets false just returns and adds no message of its own.
bool TournamentView::FightsRunning() {
    const ArenaStatus status = ModelView().Status;
    if (status == ArenaStatus::NotBegin) {
        Notice("gve_not_idle_title");
        return false;
    }
    if (status == ArenaStatus::InResult) {
        Notice("tournament_ended");
        return false;
    }
    return true;
}

void TournamentView::FightButtonClick() {
    const std::shared_ptr<UserData>& user = User();
    if (!FightsRunning()) return;
    if (user && user->TournamentFightTimes != 0) {
        OpenTournamentScreen("RankArenaSearchView",
                             std::shared_ptr<UiViewParam>(
                                 std::make_shared<RankArenaSearchViewParam>(GdsEnumArenaType::Tournament, false)));
    } else {
        Notice("ui_arena_energy_not_enough");
    }
}

void TournamentView::ReviveButtonClick() {
    const std::shared_ptr<UserData>& user = User();
    if (!FightsRunning()) return;
    // Stricter than the button's visibility: with no fights left but a recovery still to come, the
    // button shows and the tap ends in the notice.
    if (user && user->TournamentFightTimes != 0) {
        // The confirmation builds, checks and sends the revival itself.
        ViewHelper::ShowBuildingConfirmCostGemView(UseView::TournamentRevive, "", WantedType::None,
                                                   ModelView().ReviveCost, nullptr, {}, 0);
    } else {
        Notice("ui_no_tournament_energy_today");
    }
}

void TournamentView::RecordButtonClick() {
    // The unseen records lose their red points first.
    if (const std::shared_ptr<UserData>& user = User()) {
        std::vector<std::string> unseen = user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Tournament);
        // With nothing unseen no command is sent. The pop-up opens in either case, even without a
        // user.
        if (!unseen.empty())
            std::make_shared<ChangeFlagCommand>(Now(), user, std::move(unseen), BagRedPointTypeEnum::ArenaRecord, 1,
                                                false)
                ->Execute();
    }
    OpenTournamentScreen("TournamentRecordPopupView", true);
}

// The info and rule buttons pass true, the special rule button passes false; all three open the
// same pop-up in its tournament form.
void TournamentView::OpenRulePopup(bool showRule) {
    OpenTournamentScreen(
        RankArenaRulePopupView::Name,
        RankArenaRulePopupView::ViewParam{std::string(), showRule, RankArenaRulePopupModelView::UseType::Tournament});
}

void TournamentView::ShowFirst(const std::vector<engine::NodeRef>& nodes, int32_t count) {
    // With five nodes and a count of 3, indices 0 to 2 are on and 3 and 4 off. A count beyond the
    // list turns on every node. The cast keeps the comparison signed: against an unsigned index, a
    // count of -1 would become huge and show them all.
    for (size_t i = 0; i < nodes.size(); ++i) Utility::SetActive(nodes[i], static_cast<int64_t>(i) < count);
}

// The tip is filled in a callback, which gets copies of the position and the allowed fails, and a
// node reference in place of the raw pointer, so it does not rely on this call's locals.
void TournamentView::ShowFailTimesTip(engine::Node* target, FloatViewAlignmentType alignment, float disX, float disY) {
    const std::shared_ptr<UserData>& user = User();
    const int32_t allowed = user && user->GdsTournamentSetting ? user->GdsTournamentSetting->FailTimes : 0;
    const engine::NodeRef place(target);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view)
            view->NormalSetData(place.Get(), I18N::GetString("fail_times_tournament"),
                                I18N::GetString("fail_times_tournament_desc", {allowed}), alignment, disX, disY);
    });
}

// Covers the screen until Refresh swaps the waiting circle for the content, so the template's
// default texts do not show. What is bound here is undone in BeforeBaseOnDisable; keep the two in
// step.
void TournamentView::BeforeBaseOnEnable() {
    Utility::SetActive(WaitingCircle, true);
    Utility::SetActive(Content, false);
    _buttons.Bind(InfoButton, [this] { OpenRulePopup(true); });
    _buttons.Bind(RuleButton, [this] { OpenRulePopup(true); });
    _buttons.Bind(ShowSpecialRuleButton, [this] { OpenRulePopup(false); });
    _buttons.Bind(ApplyButton, [this] { ApplyButtonClick(); });
    _buttons.Bind(FightButton, [this] { FightButtonClick(); });
    _buttons.Bind(ReviveButton, [this] { ReviveButtonClick(); });
    _buttons.Bind(SmallInfoButton, [this] { RecordButtonClick(); });
    _buttons.Bind(RecordButton, [this] { RecordButtonClick(); });
    _buttons.Bind(RewardButton, [] { OpenTournamentScreen("TournamentRewardPopupView"); });
    _buttons.Bind(RankButton, [] { OpenTournamentScreen("RankArenaRankPopupView", GdsEnumArenaType::Tournament); });
    // The handler captures the target and not the view, which is enough because ShowFailTimesTip
    // needs no view instance.
    if (FloatTarget* target = FailContentFloatTarget.Get())
        target->ClickDownEvent = [ref = engine::Ref<FloatTarget>(target)](FloatViewAlignmentType alignment, float disX,
                                                                          float disY) {
            if (FloatTarget* source = ref.Get()) ShowFailTimesTip(source->GetNode(), alignment, disX, disY);
        };
}

// The response to this command is the one TournamentModelView::Activate recognises by its wire
// name.
void TournamentView::AfterBaseOnEnable() { std::make_shared<GetTournamentDataCommand>(Now(), User())->Execute(); }

void TournamentView::BeforeBaseOnDisable() {
    // Most of the bound handlers hold the raw this pointer, so they must not outlast the enabled
    // view.
    _buttons.Clear();
    if (FloatTarget* target = FailContentFloatTarget.Get()) target->ClickDownEvent = nullptr;
}

// Links each widget field to the name it is registered under. The string is independent of the C++
// identifier: renaming a member changes the right side only, while changing the string changes the
// registered name.
void TournamentView::Register() {
    using engine::AddField;
    using V = TournamentView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "Content", &V::Content);
    AddField(type, "WaitingCircle", &V::WaitingCircle);
    AddField(type, "FightDayText", &V::FightDayText);
    AddField(type, "SpecialRuleNameText", &V::SpecialRuleNameText);
    AddField(type, "SpecialRuleDescText", &V::SpecialRuleDescText);
    AddField(type, "ConstraintContent", &V::ConstraintContent);
    AddField(type, "CountDownKeyText", &V::CountDownKeyText);
    AddField(type, "CountDownTime", &V::CountDownTime);
    AddField(type, "NotApplyContent", &V::NotApplyContent);
    AddField(type, "ApplyButton", &V::ApplyButton);
    AddField(type, "ApplyInfoText", &V::ApplyInfoText);
    AddField(type, "InFightText", &V::InFightText);
    AddField(type, "ApplyContent", &V::ApplyContent);
    AddField(type, "TeamTopKeyText", &V::TeamTopKeyText);
    AddField(type, "DefenseTeam", &V::DefenseTeam);
    AddField(type, "ScoreText", &V::ScoreText);
    AddField(type, "RankText", &V::RankText);
    AddField(type, "TeamPowerText", &V::TeamPowerText);
    AddField(type, "FightButton", &V::FightButton);
    AddField(type, "ReviveButton", &V::ReviveButton);
    AddField(type, "ReviveCostNumText", &V::ReviveCostNumText);
    AddField(type, "FailItems", &V::FailItems);
    AddField(type, "FailMarks", &V::FailMarks);
    AddField(type, "FailContentFloatTarget", &V::FailContentFloatTarget);
    AddField(type, "InfoButton", &V::InfoButton);
    AddField(type, "ShowSpecialRuleButton", &V::ShowSpecialRuleButton);
    AddField(type, "SmallInfoButton", &V::SmallInfoButton);
    AddField(type, "RuleButton", &V::RuleButton);
    AddField(type, "RewardButton", &V::RewardButton);
    AddField(type, "RecordButton", &V::RecordButton);
    AddField(type, "RankButton", &V::RankButton);
}
