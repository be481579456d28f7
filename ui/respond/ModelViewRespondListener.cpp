/*
 * Turns the results of co-op stage, alliance war, event tower and special team commands into
 * static events that screens subscribe to. A reaction unpacks the posted argument with InfoOf,
 * runs any automatic command through Execute, ExecuteOnPlayer or ExecuteOnAlliance, and raises its
 * event through Raise or one of the typed Raise helpers. Data of the wrong type ends in silence
 * instead of an error. The order of command and event inside a reaction matters, because
 * subscribers may read the mirror that the command writes. Shared state is limited to the static
 * events, which ResetStaticFields empties together.
 */
#include "ui/respond/ModelViewRespondListener.h"

#include <cstdint>
#include <string>
#include <utility>

#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/rules/Yield.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/GveStageData.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/records/ForcePopRecords.h"
#include "ui/respond/RespondRoutes.h"

namespace {

using RespondRows::Raise;

// The change information of a posted argument; empty for another argument.
const CommandChangeInfo& InfoOf(const std::any& argument) {
    // Static, because the function returns a reference: a local fallback would be gone before the
    // caller could read it.
    static const CommandChangeInfo none;
    const CommandChangeInfo* info = RespondArgs::ChangeInfo(argument);
    return info ? *info : none;
}

// Builds the command of a wire name at the server clock and executes it. A missing builder or data root is a
// wiring fault of the features; it is logged and the reaction goes on without the command.
template <class... Args>
void Execute(std::string_view name, Args... args) {
    // Args are deduced by value, so the types at the call site become the signature requested from
    // the catalogue. Passing a differently typed number or a derived pointer in a reaction asks
    // for another builder, even though the wire name stays the same.
    std::shared_ptr<AbstractCommand> command =
        CommandCatalogue::Create<int64_t, Args...>(name, UserDataUpdateManager::Time, std::move(args)...);
    // Short-circuit order matters: Data is read only once a command exists. The message below
    // tells the two cases apart by testing the command again.
    if (!command || !command->Data) {
        engine::Log::Error("ModelViewRespondListener: \"" + std::string(name) +
                           (command ? "\" was built without a data root; not executed" : "\" has no command builder"));
        return;
    }
    command->Execute();
}

// A command on the player state; skipped with a log line while there is none.
template <class... Args>
void ExecuteOnPlayer(std::string_view name, Args... args) {
    // A copy of the shared pointer, so the player state stays alive while the command is built,
    // even if the global instance is replaced meanwhile.
    std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) {
        engine::Log::Error("ModelViewRespondListener: no player state for \"" + std::string(name) + "\"");
        return;
    }
    // The pointer is converted to the Data base and the template arguments are spelled out,
    // because deduction alone would request a signature with shared_ptr<UserData>.
    Execute<std::shared_ptr<Data>, Args...>(name, std::shared_ptr<Data>(std::move(user)), std::move(args)...);
}

// Runs a command on the alliance mirror. The instance is passed on as it stands, without the check
// that ExecuteOnPlayer makes; a command that comes back without a data root is stopped in Execute.
template <class... Args>
void ExecuteOnAlliance(std::string_view name, Args... args) {
    Execute<std::shared_ptr<AllianceData>, Args...>(name, UserDataUpdateManager::AllianceInstance, std::move(args)...);
}

// Raises a notice without argument.

// Raises a notice with the change information as the record T.
template <class T>
void RaiseRecord(const Event<const std::shared_ptr<T>&>& event, const CommandChangeInfo& info) {
    // Tested before the conversion, so without subscribers the data is not even looked at. The
    // type T follows from the event's own signature, which makes the event declaration the place
    // that decides which record is accepted.
    if (event.Empty()) return;
    if (std::shared_ptr<T> record = info.As<T>()) event.Invoke(record);
}

// Raises a notice with the record that the change information holds, passed by reference.
template <class T>
void RaiseValue(const Event<const T&>& event, const CommandChangeInfo& info) {
    if (event.Empty()) return;
    // The local pointer keeps the record alive for the duration of Invoke. A subscriber receives a
    // plain reference and must copy what it needs later.
    if (std::shared_ptr<T> value = info.As<T>()) event.Invoke(*value);
}

// An id as the text of the data; data without a text names nothing.
void RaiseId(const Event<const std::string&>& event, const CommandChangeInfo& info) {
    if (event.Empty()) return;
    const std::string id = RespondArgs::Text(info);
    if (!id.empty()) event.Invoke(id);
}

// Raises a notice with the flag that the change information holds.
void RaiseFlag(const Event<bool>& event, const CommandChangeInfo& info) {
    if (event.Empty()) return;
    // The condition tests the pointer, not the flag: a held false is raised as false, and only
    // data without a flag raises nothing.
    if (std::shared_ptr<bool> flag = info.As<bool>()) event.Invoke(*flag);
}

}  // namespace

void ModelViewRespondListener::ClaimEventTowerRewardSuccess(const std::any& changeInfo) {
    RaiseRecord(ClaimEventTowerRewardEvent, InfoOf(changeInfo));
}
void ModelViewRespondListener::ResurrectionGveHeroSuccess(const std::any&) { Raise(ResurrectionGveHeroEvent); }
void ModelViewRespondListener::GetGveMapSuccess(const std::any&) { Raise(GetGveMapEvent); }
void ModelViewRespondListener::BuyGveEnergySuccess(const std::any&) { Raise(GveBuyEnergySuccess); }
void ModelViewRespondListener::GveStageLockInfoBack(const std::any& changeInfo) {
    RaiseId(GveStageLockCommandReturn, InfoOf(changeInfo));
}
void ModelViewRespondListener::GetGveProvinceRewardSuccess(const std::any& changeInfo) {
    RaiseRecord(GetProvinceRewardSuccess, InfoOf(changeInfo));
}
void ModelViewRespondListener::GetGveScoreRewardSuccess(const std::any& changeInfo) {
    RaiseRecord(GetScoreRewardSuccess, InfoOf(changeInfo));
}
void ModelViewRespondListener::GetGveFinalRewardSuccess(const std::any& changeInfo) {
    RaiseRecord(GetFinalRewardSuccess, InfoOf(changeInfo));
}
void ModelViewRespondListener::GetGveRecordSuccess(const std::any& changeInfo) {
    RaiseRecord(GetGveStageRecordSuccess, InfoOf(changeInfo));
}
void ModelViewRespondListener::GveStageReviveSuccess(const std::any& changeInfo) {
    RaiseId(GveStageReviveEvent, InfoOf(changeInfo));
}
void ModelViewRespondListener::AllianceWarLockSuccess(const std::any& changeInfo) {
    RaiseFlag(AllianceWarLockSuccessEvent, InfoOf(changeInfo));
}
void ModelViewRespondListener::GetGvgSceneDataSuccess(const std::any&) { Raise(GetGvgSceneDataEvent); }
void ModelViewRespondListener::PushAllianceWarPlayerSuccess(const std::any& changeInfo) {
    RaiseValue(PushAllianceWarPlayerEvent, InfoOf(changeInfo));
}
void ModelViewRespondListener::AllianceWarSettingChangeSuccess(const std::any& changeInfo) {
    RaiseFlag(AllianceWarSettingChangeEvent, InfoOf(changeInfo));
}
void ModelViewRespondListener::GetGvgInfoEventSuccess(const std::any&) { Raise(GetGvgInfoEvent); }
void ModelViewRespondListener::AllianceWarPlayerSignUpSuccess(const std::any& changeInfo) {
    RaiseFlag(AllianceWarPlayerSignUpEvent, InfoOf(changeInfo));
}
void ModelViewRespondListener::SetSpecialTeamSuccess(const std::any&) { Raise(SetSpecialTeamEvent); }

void ModelViewRespondListener::SetGveMapSuccess(const std::any& changeInfo) {
    // First is the map id, second the season id. Other data returns here, before the mirror or the
    // subscribers are touched.
    auto pair = InfoOf(changeInfo).As<std::pair<std::string, std::string>>();
    if (!pair) return;
    std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Without a player state the command still runs, with an empty player id; the selection is not
    // dropped for that reason.
    ExecuteOnAlliance(SetStageMapAutoName, user ? user->Id : std::string(), pair->first, pair->second);
    Raise(SelectionGveMapSuccess);
}

void ModelViewRespondListener::PushGveStageData(const std::any& changeInfo) {
    auto push = InfoOf(changeInfo).As<PushGveData>();
    if (!push) return;
    // The command shares the pushed record instead of getting a copy, so the stage ids raised
    // below are read from the same object after the command has run.
    ExecuteOnPlayer(AutoPushGveName, push);
    if (!GvePushStageDataEvent.Empty()) GvePushStageDataEvent.Invoke(push->GveStageIds);
}

void ModelViewRespondListener::GveEndEventCommand(const std::any& changeInfo) {
    auto back = InfoOf(changeInfo).As<GveTimeAutoAllianceCommandBack>();
    if (!back) return;
    // A copy, so that the commands below cannot change what the subscribers hear.
    const GveTimeAutoAllianceCommandBack value = *back;
    // The ended state is written first, then the refresh is requested for NotOpened, and the
    // subscribers hear last. With any other status only the first command runs, but the event is
    // raised all the same.
    ExecuteOnPlayer(AutoGveEndName, value.GveId, value.GveDataStatus);
    if (value.GveDataStatus == GveDataStatus::NotOpened) ExecuteOnPlayer(RefreshGveEndName);
    if (!GveStatusAutoChangeEvent.Empty()) GveStatusAutoChangeEvent.Invoke(value);
}

void ModelViewRespondListener::ClaimAllianceWarRewardSuccess(const std::any& changeInfo) {
    // Runs before the reply's data is examined: the claim is recorded in the mirror even when the
    // data holds no YieldResult, in which case only the event is left out.
    ExecuteOnAlliance(ClaimFinalRewardAutoName);
    RaiseRecord(ClaimAllianceWarRewardEvent, InfoOf(changeInfo));
}

void ModelViewRespondListener::ClaimAllianceWarSuperRewardSuccess(const std::any& changeInfo) {
    // Same order as the final reward: the mirror is updated for every success, the event needs a
    // readable YieldResult.
    ExecuteOnAlliance(ClaimSuperRewardAutoName);
    RaiseRecord(ClaimAllianceWarSuperRewardEvent, InfoOf(changeInfo));
}

void ModelViewRespondListener::GetSuperAllianceRankingSuccess(const std::any& changeInfo) {
    // The record is the whole list, so an empty ranking is still raised as an empty list.
    RaiseValue(GetSuperAllianceRankingSuccessEvent, InfoOf(changeInfo));
}

void ModelViewRespondListener::AllianceWarAutoRefreshSuccess(const std::any&) {
    // The subscribers read the war data as it stood before the refresh.
    Raise(AllianceWarAutoRefreshEvent);
    // The schedule entry is looked up before ExecuteOnPlayer checks for a player state, so the
    // lookup happens even when the command is then skipped.
    ExecuteOnPlayer(UserDataAutoRefreshName, GdsAllianceWarSetting::GetAllianceWarTime(UserDataUpdateManager::Time));
}

void ModelViewRespondListener::PushAllianceWarMatchResultEvent(const std::any&) {
    ExecuteOnAlliance(GetAllianceWarInfoName);
}

void ModelViewRespondListener::PushForcePopSuccess(const std::any& changeInfo) {
    auto pop = InfoOf(changeInfo).As<ForcePop>();
    // The null test must come first, since the type is read from the same pointer.
    if (!pop || pop->Type != ForcePopEnum::AllianceWar) return;
    ExecuteOnAlliance(GetAllianceWarInfoName);
    // Held in a local pointer so that the war part stays valid while the command is built and run.
    // Without a war part just the settlement is skipped; the event below is raised either way.
    if (const std::shared_ptr<ForcePopAllianceWar> war = pop->AllianceWar)
        ExecuteOnAlliance(SettlementUpdateAutoName, war->AllianceChestScore, war->AllianceWarParticipation);
    Raise(PushAllianceWarForcePopupEvent);
}

// The events are static and keep their subscribers until they are cleared. The list is maintained
// by hand: an event added to the class needs its line here, or its old subscribers remain after a
// reset.
void ModelViewRespondListener::ResetStaticFields() {
    ClaimEventTowerRewardEvent.Clear();
    GetGveMapEvent.Clear();
    GveStatusAutoChangeEvent.Clear();
    ResurrectionGveHeroEvent.Clear();
    SelectionGveMapSuccess.Clear();
    GveBuyEnergySuccess.Clear();
    GveStageLockCommandReturn.Clear();
    GveFightEndEvent.Clear();
    GvePushStageDataEvent.Clear();
    GetProvinceRewardSuccess.Clear();
    GetFinalRewardSuccess.Clear();
    GetScoreRewardSuccess.Clear();
    GetGveStageRecordSuccess.Clear();
    GveStageReviveEvent.Clear();
    GetGvgInfoEvent.Clear();
    AllianceWarLockSuccessEvent.Clear();
    GetGvgSceneDataEvent.Clear();
    ClaimAllianceWarRewardEvent.Clear();
    PushAllianceWarPlayerEvent.Clear();
    AllianceWarSettingChangeEvent.Clear();
    AllianceWarPlayerSignUpEvent.Clear();
    SetSpecialTeamEvent.Clear();
    PushAllianceWarForcePopupEvent.Clear();
    AllianceWarAutoRefreshEvent.Clear();
    ClaimAllianceWarSuperRewardEvent.Clear();
    GetSuperAllianceRankingSuccessEvent.Clear();
}
