/*
 * Receives the success and failure of executed commands and turns them into reactions through the
 * routing tables. A success with a matching row runs its reaction at once, posts it to the
 * main-thread queue, or both; a failure is logged first and then goes to its row or, without one,
 * to the common processing. That processing counts errors in a shared static counter: the first
 * four in a window lead to a re-login, the fifth to a reload dialogue. OnUpdate restarts the
 * window as game time passes, and a count above four stops both the window and failure handling
 * until ResetStaticFields. Rows must be registered before events arrive, since a failure that
 * finds no row is treated as a common error.
 */
#include "ui/respond/ViewRespondListener.h"

#include <algorithm>
#include <iterator>

#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "net/Data.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "player/AccountData.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "ui/dialogues/ChargeMaskView.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"

namespace {

using RespondRows::ErrorText;

const char* KindName(ViewRespondListener::Kind kind) {
    switch (kind) {
        case ViewRespondListener::Kind::LocalCheckSuccess:
            return "LocalCheckSuccess";
        case ViewRespondListener::Kind::Response:
            return "Response";
        case ViewRespondListener::Kind::Server:
            return "Server";
    }
    // Reached only by a value outside the three kinds, so the log still gets a text.
    return "Unknown";
}

void ClientErrorCodeLog(const std::string& name, ViewRespondListener::Kind kind, int32_t code) {
    StartupHooks::ClientErrorCodeLog(name, KindName(kind), std::to_string(code), std::string());
}

// The array's length is deduced from its type, so a code added to one of the lists needs no change
// here.
template <size_t N>
bool OneOf(const int32_t (&codes)[N], int32_t code) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// Decides whether a failure row applies to the kind. ServerOnly is tested by exclusion: Response
// and Server pass, LocalCheckSuccess does not.
bool TakesKind(FailureKinds kinds, ViewRespondListener::Kind kind) {
    switch (kinds) {
        case FailureKinds::Any:
            return true;
        case FailureKinds::ServerOnly:
            return kind != ViewRespondListener::Kind::LocalCheckSuccess;
        case FailureKinds::LocalCheckOnly:
            return kind == ViewRespondListener::Kind::LocalCheckSuccess;
    }
    return false;
}


}  // namespace

// The events are listed by hand, so an event added to the header needs its own Clear line here, or
// its subscribers outlive the reset.
void ViewRespondListener::ResetStaticFields() {
    // Zero also lifts the stop that a count above four puts on FailEvent and AdvanceErrorWindow.
    _errorReloadTime = 0;
    InAuto = false;
    // Subscriptions are scoped, so every event's subscribers go; a disabled subscriber is gone anyway.
    BindingSuccessEvent.Clear();
    BindingFailEvent.Clear();
    BindingChinaIdSuccessEvent.Clear();
    BindingChinaIdFailEvent.Clear();
    AllianceCreateSuccessEvent.Clear();
    AllianceInfoViewLoadingEvent.Clear();
    AllianceViewLoadingEvent.Clear();
    AllianceSetSuccessEvent.Clear();
    AllianceSetFailEvent.Clear();
    AllianceSearchLoadingEvent.Clear();
    AllianceShowPlayerInfoEvent.Clear();
    AllianceJoinLoadingEvent.Clear();
    AllianceUserAppointEvent.Clear();
    PushAllianceEvent.Clear();
    AllianceCreateFailEvent.Clear();
    TitanRefreshEvent.Clear();
    ShowAllianceFailEvent.Clear();
    JoinAllianceFailEvent.Clear();
    PushJoinAllianceEvent.Clear();
    PublishingInformationSuccessEvent.Clear();
    PublishingInformationFailEvent.Clear();
    GetAllianceMissionInfoSuccessEvent.Clear();
    ClaimAllianceDailyTaskCommandSuccessEvent.Clear();
    RefreshAllianceTaskCommandSuccessEvent.Clear();
    ClaimAllianceMissionBoxSuccessEvent.Clear();
    GetAllianceMissionRankingSuccessEvent.Clear();
    GetArenaPlayerDetailInfoEvent.Clear();
    GetRankArenaPlayerDetailInfoEvent.Clear();
    GetArenaTargetInfoErrorEvent.Clear();
    ClaimArmsRaceCommandSuccessEvent.Clear();
    GetArmsRaceRankingInfoSuccessEvent.Clear();
    RefreshArmsRaceSuccessSuccessEvent.Clear();
    PushArmsRaceSuccessSuccessEvent.Clear();
    BattleRaidSuccessEvent.Clear();
    BattleFailReceiveEvent.Clear();
    CollectBattlePassRewardSuccess.Clear();
    GainBattlePassLevelEventSuccess.Clear();
    CollectBattlePassTaskEventSuccess.Clear();
    RefreshBattlePassTaskEventSuccess.Clear();
    GetHighBattlePassSuccess.Clear();
    PushTaskEventSuccess.Clear();
    GetPushBroadcastSuccess.Clear();
    PlatformChargeSuccessEvent.Clear();
    ChargeFailEvent.Clear();
    AllianceApplicationEvent.Clear();
    PushChatEvent.Clear();
    GetMessageEvent.Clear();
    PlayerBlockEvent.Clear();
    JoinAllianceHandleEvent.Clear();
    ChangeChatChannelEvent.Clear();
    ChoiceOpenSuccess.Clear();
    ChoicePackageOptionSuccess.Clear();
    ChoicePackageCheckSuccess.Clear();
    CyclePackageCharge.Clear();
    CyclePackageCheckSuccess.Clear();
    EquipmentEnhanceEvent.Clear();
    EquipmentEvolveEvent.Clear();
    EquipmentWearEvent.Clear();
    EquipmentLockEvent.Clear();
    EquipmentRefiningEvent.Clear();
    EquipmentDecomposeSuccess.Clear();
    EquipmentEnhanceLocalEvent.Clear();
    EquipmentEnhanceSuccessEvent.Clear();
    DrawSuccessEvent.Clear();
    EventDrawRecordsSuccess.Clear();
    PushEventDrawRecordSuccessEvent.Clear();
    RefreshEventDrawSuccessEvent.Clear();
    ReadEventDrawRecordsSuccessEvent.Clear();
    GetFuDaiRewardSuccessEvent.Clear();
    GetFuDaiPointRewardSuccessEvent.Clear();
    GetFuDaiInfoSuccessEvent.Clear();
    GetFundTaskRewardEvent.Clear();
    FundCheckSuccessEvent.Clear();
    FundChargeSuccessEvent.Clear();
    GetCurrentPeopleNumEvent.Clear();
    CollectKingdomFundRewardSuccessEvent.Clear();
    BuyGemDealSuccessEvent.Clear();
    BuyGemDealFailEvent.Clear();
    GetGiftCodeFailEvent.Clear();
    GiftCodeSuccessEvent.Clear();
    HeroOperateEvent.Clear();
    HeroBreakDownEvent.Clear();
    ActivateHeroSuccessEvent.Clear();
    ClaimHandBookMissionSuccessEvent.Clear();
    EvolveSpHeroSuccessEvent.Clear();
    SwitchSpHeroSuccessEvent.Clear();
    ChooseSpSeasonSuccessEvent.Clear();
    CreateHopscotchSuccessEvent.Clear();
    ThrowDiceHopscotchSuccessEvent.Clear();
    CollectHopscotchSuccessEvent.Clear();
    HopscotchViewEvent.Clear();
    BuyActiveItemEvent.Clear();
    RefreshTabButtonRed.Clear();
    ThrowMultiDiceHopscotchSuccessEvent.Clear();
    BagItemUsedSuccessEvent.Clear();
    BagItemLuckyLootSuccess.Clear();
    ExchangeShopEventSuccess.Clear();
    ExchangeShopRefreshEventSuccess.Clear();
    ExchangeShopRefreshEventFail.Clear();
    LoginRewardSuccessEvent.Clear();
    UpdateMail.Clear();
    UpdateBattleLog.Clear();
    TaskFinishEvent.Clear();
    GetNewGuideTaskEvent.Clear();
    GetNewGuideProgressTaskEvent.Clear();
    ClaimOnlineRewardSuccess.Clear();
    ShowOnlineTreasureSuccess.Clear();
    OneTimePackageChargeSuccessEvent.Clear();
    OneTimePackageChargeFailEvent.Clear();
    OtpBuySuccessEvent.Clear();
    CreateOtpEvent.Clear();
    PackageExpireEvent.Clear();
    PackageSellOutEvent.Clear();
    PassRefreshAction.Clear();
    ChangeNameSuccessEvent.Clear();
    ChangeNameFailEvent.Clear();
    PushNewQuestSetEvent.Clear();
    QuestCompleteEvent.Clear();
    DailyQuestRefreshedEvent.Clear();
    GetQuestionTowerInfoEvent.Clear();
    GetQuestionTowerRewardEvent.Clear();
    GetQuestionTowerProcessRewardEvent.Clear();
    AdjustQuestionTowerProcessRewardEvent.Clear();
    GetRankingListSuccessEvent.Clear();
    GetRankingInfoSuccess.Clear();
    GetRankRewardListSuccess.Clear();
    GetShowCompleteSuccess.Clear();
    GetCollectRankingRewardSuccess.Clear();
    GetPushRankHintSuccess.Clear();
    GetRecentActivitySuccess.Clear();
    CreateScheduledTask.Clear();
    ClearScheduledTask.Clear();
    RefreshScheduledTaskView.Clear();
    GetScheduledTaskMission.Clear();
    CollectSignRewardSuccess.Clear();
    RefreshSignEventSuccess.Clear();
    SummonReturnEvent.Clear();
    SummonFailEvent.Clear();
    UseAmBoxSuccessEvent.Clear();
    UseAmBoxFailEvent.Clear();
    SwitchServerSuccessEvent.Clear();
    ToadRefreshAction.Clear();
    TroopLevelUpEvent.Clear();
}

// The handles are kept in members because dropping a handle ends its subscription. A handle added
// here needs a matching Reset in OnDisable.
void ViewRespondListener::OnEnable() {
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(&ViewRespondListener::SuccessEvent);
    fail_ = AbstractCommand::ExecuteFailEvent.Subscribe(&ViewRespondListener::FailEvent);
    normalUpdateError_ = Data::NormalUpdateErrorEvent.Subscribe(&ViewRespondListener::DataNormalUpdateError);
    // This handler captures the component, unlike the static ones around it, so its subscription
    // must not outlive the component.
    loginSuccess_ = LoginManager::LoginSuccessEvent.Subscribe([this] { LoginSuccessListener(); });
    AddViewRespond();
}

// Province and score rewards share one handler, as both only show the yield they carry.
void ViewRespondListener::AddViewRespond() {
    provinceReward_ = ModelViewRespondListener::GetProvinceRewardSuccess.Subscribe(&GveProvinceRewardGetSuccess);
    scoreReward_ = ModelViewRespondListener::GetScoreRewardSuccess.Subscribe(&GveProvinceRewardGetSuccess);
}

void ViewRespondListener::RemoveViewRespond() {
    provinceReward_.Reset();
    scoreReward_.Reset();
}

void ViewRespondListener::GveProvinceRewardGetSuccess(const std::shared_ptr<Yield>& yield) {
    ViewHelper::ShowChargeYieldPopup(yield);
}

// Ends the subscriptions but does not withdraw reactions already posted to the main-thread queue.
void ViewRespondListener::OnDisable() {
    success_.Reset();
    fail_.Reset();
    normalUpdateError_.Reset();
    loginSuccess_.Reset();
    RemoveViewRespond();
}

// Without an engine the step is zero, so the window gathers no time in that frame.
void ViewRespondListener::OnUpdate() {
    AdvanceErrorWindow(GetEngine() ? static_cast<float>(GetEngine()->DeltaTime()) : 0.0f);
}

// The window is fixed, not sliding: an error does not restart it. With a length of 10, errors at 9
// s and 11 s of one run fall into different windows, because the count drops to zero in between.
void ViewRespondListener::AdvanceErrorWindow(float deltaTime) {
    if (_errorReloadTime > ErrorsBeforeDialogue) return;  // stopped until the soft reload
    // The test is strict and comes before the addition: at exactly 10 the step is still added, and
    // the next frame restarts the window without counting its own step.
    if (_accumulateTime > _clearErrorInterval) {
        _accumulateTime = 0;
        _errorReloadTime = 0;
    } else {
        _accumulateTime += deltaTime;
    }
}

void ViewRespondListener::LoginSuccessListener() {
    // The extra-difficulty unlock check of the battle responses runs on this component.
    RespondFeatureHooks::Call(RespondFeatureHooks::StartCheckExtraDifficultyUnlock, "StartCheckExtraDifficultyUnlock",
                              static_cast<engine::Component&>(*this));
}

// Finds the command's row, picks the reaction for the kind, runs its immediate part and then
// queues its posted part. A command without a row is normal here and is passed over silently,
// whereas FailEvent sends it to the common processing.
void ViewRespondListener::SuccessEvent(AbstractCommand& command, Kind kind, const CommandChangeInfo& changeInfo) {
    const std::optional<std::string> name = command.Name();
    if (!name) return;  // a command without a wire name has no row
    const SuccessRoute* route = RespondRoutes::FindSuccess(*name);
    if (!route) return;
    // A success row has no slot for the Server kind, so such an event gives null and ends at the
    // next check.
    const SuccessReaction* reaction = kind == Kind::LocalCheckSuccess ? &route->LocalCheck
                                      : kind == Kind::Response        ? &route->Response
                                                                      : nullptr;
    if (!reaction || !reaction->Reacts()) return;
    // Tested before both parts, so a row that needs data runs neither of them without it.
    if (reaction->NeedsChangeInfo && !changeInfo.HasValue()) return;
    // Runs before the posting below, so what it changes is already in place when the posted part
    // runs.
    if (reaction->AtOnce) reaction->AtOnce(std::any(changeInfo));
    if (!reaction->Posted) return;
    // Stays empty for RespondArgument::None; the RespondArgs readers then return null or no code.
    std::any argument;
    switch (reaction->Argument) {
        case RespondArgument::ChangeInfo:
            // The any holds its own copy, since the queued reaction runs after this call and must
            // not depend on the caller's reference.
            argument = changeInfo;
            break;
        case RespondArgument::None:
            break;
        case RespondArgument::NameAndChangeInfo:
            // The name goes along by value, because the local it comes from ends with this call.
            argument = RespondNamedChangeInfo(*name, changeInfo);
            break;
    }
    MainThreadDelegateAction::PushLateUpdateAction(reaction->Posted, std::move(argument));
}

// Logs the failure, then chooses between the row's reaction and the common processing. The
// reaction gets the code boxed as an int32_t, the exact type RespondArgs::Code reads.
void ViewRespondListener::FailEvent(AbstractCommand& command, Kind kind, int32_t code) {
    // Once the fifth counted error has raised the count to 5, failures are dropped here before
    // logging, including those with a row of their own.
    if (_errorReloadTime > ErrorsBeforeDialogue) return;
    const std::optional<std::string> wireName = command.Name();
    // A nameless command is logged under an empty name; wireName is kept apart so that the lookup
    // can still tell it from the command named "".
    const std::string name = wireName.value_or(std::string());
    ClientErrorCodeLog(name, kind, code);
    // A command without a wire name has no row; the empty name's row belongs to the command named "".
    const FailureRoute* route = wireName ? RespondRoutes::FindFailure(name) : nullptr;
    // Only a missing row leads to the common processing. A row that exists keeps the failure to
    // itself, even when it does not react.
    if (!route) {
        CommonErrorProcess(name, kind, code);
        return;
    }
    // A LocalCheckOnly row that meets a Server failure ends here: the failure is logged, but
    // neither counted nor shown.
    if (!TakesKind(route->Kinds, kind) || !route->Reaction) return;
    if (route->AtOnce)
        route->Reaction(std::any(code));
    else
        MainThreadDelegateAction::PushLateUpdateAction(route->Reaction, std::any(code));
}

// Sorts a code into three outcomes: the gem shortage view, a plain tip, or a counted error that
// leads to a re-login or, at the fifth, to the reload dialogue. The name and kind do not influence
// the choice.
void ViewRespondListener::CommonErrorProcess(const std::string& name, Kind kind, int32_t code) {
    (void)name;
    (void)kind;
    const std::shared_ptr<AccountData>& account = UserDataUpdateManager::AccountDataInstance;
    // Before the game has been entered, or after a kick, the error is neither shown nor counted. A
    // missing account record does not count as kicked.
    if (!AnyDataChangeListener::EnterGameBefore || (account && account->IsKick)) return;
    // The gem and tip-only codes return before the counter, so however often they occur they never
    // bring the reload dialogue nearer.
    if (code == NotEnoughGemsCode) {
        // The wait panel and the common mask are taken down before the gem view is shown; the mask
        // view may not exist, hence the null check.
        if (ChargeMaskView* mask = ChargeMaskView::Instance.Get()) mask->CloseWaitPanel();
        ViewHelper::ShowCommonMask(false);
        ViewHelper::ShowGemNotEnoughResourceView(0, nullptr);
        return;
    }
    // Code 30030, for example, shows the text of "error_30030" and leaves the scene, the open
    // views and the connection alone.
    if (OneOf(TipOnlyCodes, code)) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(ErrorText(code), false);
        return;
    }
    // The old value decides: errors one to four see 0 to 3 and go on to the re-login, the fifth
    // sees 4 and opens the dialogue. The count is then 5, which satisfies the "greater than 4"
    // stops elsewhere.
    const int32_t oldCount = _errorReloadTime++;
    if (oldCount >= ErrorsBeforeDialogue) {
        ViewHelper::ShowPreloadErrorDialogue(I18N::GetString("ui_error"), I18N::GetString("ui_too_much_errors"),
                                             I18N::GetString("ui_reload"), std::nullopt, false,
                                             [] { StartupHooks::Reload(); }, nullptr, false);
        // The connection is closed and the function returns, so the fifth error sends no login
        // request; the way on is the reload callback of the dialogue.
        if (ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket())
            connection->DisConnect();
        return;
    }
    UiManager* manager = UiManager::Instance();
    // While "BattleUiPage" is in the stack, the tip and the move to the city are skipped and only
    // the re-login is sent. Without a manager the page counts as absent, so the move still
    // happens.
    if (!manager || !manager->CheckUiExistInStack("BattleUiPage")) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(ErrorText(code), false);
        ViewHelper::CloseBattleUiView();
        if (manager) manager->ClearAllNormalAndPopUpView();
        // Raised before the scene change and taken down by LoginCallBack, so it covers both the
        // switch and the wait for the login reply.
        ViewHelper::ShowCommonMask(true);
        RespondFeatureHooks::Call(RespondFeatureHooks::HudChangeSceneEvent, "HudChangeSceneEvent", SceneEnum::City);
        SceneController::SwitchToScene(SceneEnum::City);
    }
    ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket();
    if (!connection) {
        engine::Log::Warning("ViewRespondListener: no connection for the re-login after an error");
        return;
    }
    // The reply goes to LoginCallBack, which brings in the server's player state.
    connection->Request(NetworkManager::GetLoginRequestInfo("error_re_login"), &ViewRespondListener::LoginCallBack,
                        true, true);
}

// The data is synchronised before the mask goes, so the screen is not uncovered while it still
// shows the state from before the error.
void ViewRespondListener::LoginCallBack(const std::string& replyText) {
    NetworkManager::SyncUserData(replyText);
    ViewHelper::ShowCommonMask(false);
}

// Splits the codes in two: 10098 and 1752 join the common count and may end in a re-login, while
// another code opens the reload dialogue at once without touching the count.
void ViewRespondListener::FightEndError(const std::any& boxed) {
    const std::optional<int32_t> code = RespondArgs::Code(boxed);
    // An argument that holds no int32_t is ignored without a dialogue.
    if (!code) return;
    if (OneOf(FightEndCommonCodes, *code)) {
        // The original command name is not part of the boxed argument, so a fixed one is passed.
        CommonErrorProcess("FightEndCommand", Kind::Server, *code);
        return;
    }
    ViewHelper::ShowPreloadErrorDialogue(I18N::GetString("ui_error"), ErrorText(*code), I18N::GetString("ui_reload"),
                                         std::nullopt, false, [] { StartupHooks::Reload(); }, nullptr, true);
}

// This error comes from Data and not from a command, so it has no row and does its own logging.
// Code 1 is neither the gem code nor a tip-only code, so it is handled as a counted error.
void ViewRespondListener::DataNormalUpdateError() {
    ClientErrorCodeLog("DataNormalUpdate", Kind::LocalCheckSuccess, 1);
    CommonErrorProcess("DataNormalUpdate", Kind::LocalCheckSuccess, 1);
}

// The account is marked before the dialogue opens, so that CommonErrorProcess ignores the errors
// that follow and does not log in again or cover the dialogue with its own. Failures with a row of
// their own still react.
void ViewRespondListener::PushKick(const std::any&) {
    if (const std::shared_ptr<AccountData>& account = UserDataUpdateManager::AccountDataInstance)
        account->IsKick = true;
    else
        engine::Log::Warning("ViewRespondListener: a kick without an account record; later errors still show");
    ViewHelper::ShowCommonDialogue(I18N::GetString("disconnected_popup_title"),
                                   I18N::GetString("device_concurrent_login_info"), I18N::GetString("error_popup"),
                                   std::nullopt, false, [] { StartupHooks::Reload(); });
}

// Takes the maintenance window from the push's JSON object and hands both ends to the loading
// step. Another record type, or JSON that is not an object, is dropped without a log entry.
void ViewRespondListener::ReceivePushMaintenance(const std::any& argument) {
    auto data = RespondArgs::Record<nlohmann::ordered_json>(argument);
    if (!data || !data->is_object()) return;
    // Both members are read before either is stored, so a broken push leaves the window as it was.
    auto start = data->find("start_time");
    auto end = data->find("end_time");
    // The end checks come first because a missing member's iterator must not be dereferenced. An
    // integer such as 100 passes, while 1.5 or the text "100" is refused and logged.
    if (start == data->end() || end == data->end() || !start->is_number_integer() || !end->is_number_integer()) {
        engine::Log::Error("push_maintenance without integer \"start_time\" and \"end_time\"; the window is kept: " +
                           data->dump());
        return;
    }
    ConnectLoadingItem::SetServerMaintenanceStartTime(start->get<int64_t>());
    ConnectLoadingItem::SetServerMaintenanceEndTime(end->get<int64_t>());
}
