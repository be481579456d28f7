/*
 * Searches for an opponent in the ranked arena or the tournament by sending a search command at
 * intervals until one is found or the estimated time is up. Refresh starts the StartMatch routine,
 * which does the polling and decides how the screen ends. The routine and the model meet in
 * ResponseData: the model's command subscription stores replies there and the routine tests it on
 * each round. A found opponent opens the challenge screen, otherwise a notice appears, and this
 * screen closes either way. Cancelling or closing stops the routine.
 */
#include "features/arena/match/RankArenaSearchView.h"

#include <cmath>
#include <string_view>

#include "features/arena/ArenaMatchCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandChangeInfo.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaLookupRecords.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

constexpr const char* kEstimateKey = "ui_rank_arena_estimate_time";
constexpr const char* kNoTargetKey = "ui_rank_arena_no_target";
constexpr int32_t kEstimateUnits = 3;

}  // namespace

// ---- Model view.

void RankArenaSearchModelView::SetData(GdsEnumArenaType arenaType, bool searchAgain) {
    ArenaType = arenaType;
    SearchAgain = searchAgain;
    // Must be set before the change is raised, because Refresh returns at once while the data is
    // not ready.
    _dataReady = true;
    InvokeDataChangeEvent();
}

void RankArenaSearchModelView::UpdateInternalData() {
    // The tournament's time stands for any type but the ranked arena, whose time depends on the
    // player's current arena and is looked up below.
    EstimateTime = TournamentEstimateTime;
    if (ArenaType != GdsEnumArenaType::Senior) return;
    // Without a ranked arena record the search has no time: the screen ends with its notice at once.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsRankingArena* arena =
        user && user->RankArenaId ? OptionalRecord(GdsManager::IdRankingArenaDictionary, *user->RankArenaId) : nullptr;
    EstimateTime = arena ? arena->MatchDuration : 0;
}

void RankArenaSearchModelView::ClearData() {
    // Without this the next search would find the last opponent at its first test and open the
    // challenge without sending a command.
    ResponseData = nullptr;
    _dataReady = false;
}

void RankArenaSearchModelView::Activate() {
    // The event reports commands in general, so the handler filters by kind and then by wire name;
    // otherwise the reply to an unrelated command would overwrite ResponseData. Each matching
    // reply replaces the one before, with or without an opponent in it.
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
            const std::optional<std::string> name = command.Name();
            if (!name) return;
            const std::string_view wire = *name;
            if (wire == RankArenaSearchCommand::WireName || wire == TournamentSearchCommand::WireName)
                ResponseData = info.As<ArenaCommonResponseData>();
        });
    ModelViewBase::Activate();
}

void RankArenaSearchModelView::Deactivate() {
    // The handler captures this, so the subscription must not outlive the model's active time.
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

// ---- Screen.

void RankArenaSearchView::SetData(const std::any& param) {
    const std::shared_ptr<ViewParam> p = UiViewParam::ParamAs<ViewParam>(param);
    if (!p) return;
    ModelView().SetData(p->ArenaType, p->IsResearch);
}

// The time limit, the cancel button and the time shown all measure against this clock, in step
// with the realtime wait in StartMatch. Without an engine it reads 0.
double RankArenaSearchView::RealNow() {
    const engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->RealtimeSinceStartup() : 0.0;
}

void RankArenaSearchView::Refresh() {
    RankArenaSearchModelView& model = ModelView();
    if (!model.DataReady()) return;
    Utility::SetTextContent(
        EstimateTimeText,
        I18N::GetString(kEstimateKey) + " " + Foundation::Utility::SecondsFormat(model.EstimateTime, kEstimateUnits));
    _tryTimes = 1;
    // The earlier search has to stop first: two routines would share _tryTimes and _startTime and
    // send twice the commands.
    _matchRoutine.Stop();
    _matchRoutine = StartRoutine(StartMatch());
}

// The commands carry the number of the try, 1 for the first, 2 for the next. SearchAgain goes only
// with the ranked command, and a type that is neither kind sends nothing though the count still
// rises.
void RankArenaSearchView::SendSearch() {
    const RankArenaSearchModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    std::shared_ptr<AbstractCommand> command;
    if (model.ArenaType == GdsEnumArenaType::Senior)
        command =
            std::make_shared<RankArenaSearchCommand>(UserDataUpdateManager::Time, user, _tryTimes, model.SearchAgain);
    else if (model.ArenaType == GdsEnumArenaType::Tournament)
        command = std::make_shared<TournamentSearchCommand>(UserDataUpdateManager::Time, user, _tryTimes);
    if (command) command->Execute();
    ++_tryTimes;
}

engine::Routine RankArenaSearchView::StartMatch() {
    _startTime = RealNow();
    // A reply alone does not end the search; one without PlayerDetailInfo means no opponent yet.
    auto found = [this] {
        const std::shared_ptr<ArenaCommonResponseData>& reply = ModelView().ResponseData;
        return reply && reply->PlayerDetailInfo;
    };
    // The opponent test comes first, so a reply that arrives after the time is up is still taken.
    while (!found() && RealNow() - _startTime < ModelView().EstimateTime) {
        // Tested once per round, so the button appears at the first round at or after
        // CancelShownFrom. If rounds came every 2 seconds and the bound were 5, that would be at
        // about 6 seconds.
        if (engine::Button* cancel = CancelButton.Get())
            cancel->GetNode()->SetActive(RealNow() - _startTime >= CancelShownFrom);
        SendSearch();
        // The time limit is tested only after this wait, so a search can run past EstimateTime by
        // about one interval, and the last command still gets that long to be answered.
        co_await engine::WaitForSecondsRealtime(PollInterval);
    }
    UiManager* manager = UiManager::Instance();
    const std::shared_ptr<ArenaCommonResponseData> reply = ModelView().ResponseData;
    // A missing UiManager takes the same way out as a missing opponent, as the challenge could not
    // be shown.
    if (!reply || !reply->PlayerDetailInfo || !manager) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(kNoTargetKey), false);
        CloseMethod();
        co_return;
    }
    auto param = std::make_shared<ArenaChallengeViewParam>();
    param->ArenaPlayerDetailInfo = reply->PlayerDetailInfo;
    // The type is passed on from the model, since the challenge screen serves more than one arena
    // kind; this way in is never a revenge.
    param->ArenaType = ModelView().ArenaType;
    param->WinLaurel = reply->WinScore;
    param->LoseLaurel = 0;
    param->IsRevenge = false;
    param->ClientVersion = reply->ClientVersion;
    param->WinChange = reply->WinChange;
    param->LoseChange = reply->LoseChange;
    manager->ShowUi(ChallengeViewName, std::shared_ptr<UiViewParam>(std::move(param)));
    // This screen stays until the challenge is on the stack. A UiManager that has gone also ends
    // the wait, which could otherwise go on without end.
    co_await engine::WaitUntil([] {
        UiManager* current = UiManager::Instance();
        return !current || current->CheckUiExistInStack(ChallengeViewName);
    });
    CloseMethod();
}

void RankArenaSearchView::OnEndOfFrame() {
    AbstractUiViewBase<RankArenaSearchModelView>::OnEndOfFrame();
    // Once the routine has ended the time shown stands still. While it runs, whole seconds are
    // shown, so 3.9 reads as 3.
    if (!_matchRoutine.IsRunning()) return;
    if (ShowTimeText* used = UsedTimeText.Get())
        used->SetTime(static_cast<int64_t>(std::floor(RealNow() - _startTime)), false, nullptr, false);
}

void RankArenaSearchView::CancelButtonClick() {
    // No further command goes out, and a reply to one already sent no longer opens a challenge,
    // because only the routine acts on it.
    _matchRoutine.Stop();
    _matchRoutine = {};
    CloseMethod();
}

// StartMatch itself calls this as the last step on both of its ways out. As the call stops that
// routine, no work may be placed after it there.
void RankArenaSearchView::CloseMethod() {
    _matchRoutine.Stop();
    _matchRoutine = {};
    AbstractUiViewBase<RankArenaSearchModelView>::CloseMethod();
}

void RankArenaSearchView::BeforeBaseOnEnable() {
    if (CancelButton) _cancelToken = Utility::AddButtonClickListener(CancelButton, [this] { CancelButtonClick(); });
}

// A token of 0 stands for no listener, so a disable without a matching add removes nothing.
void RankArenaSearchView::BeforeBaseOnDisable() {
    if (CancelButton && _cancelToken) Utility::RemoveButtonClickListener(CancelButton, _cancelToken);
    _cancelToken = 0;
}

void RankArenaSearchView::Register() {
    using engine::AddField;
    using V = RankArenaSearchView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "CancelButton", &V::CancelButton);
    AddField(type, "UsedTimeText", &V::UsedTimeText);
    AddField(type, "EstimateTimeText", &V::EstimateTimeText);
}
