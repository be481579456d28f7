#include "ui/respond/ModelViewRespondListener.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/rules/Yield.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/GveStageData.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/records/ForcePopRecords.h"

namespace {

using Listener = ModelViewRespondListener;

// The change information as an id: a text as itself, a number in decimal; none for anything else.
std::optional<std::string> IdText(const CommandChangeInfo& info) {
    if (auto text = info.As<std::string>()) return *text;
    if (auto number = info.As<int32_t>()) return std::to_string(*number);
    if (auto number = info.As<int64_t>()) return std::to_string(*number);
    return std::nullopt;
}

// Builds the command of a wire name at the server clock and executes it. A missing builder or data root is a
// wiring fault of the features; it is logged and the reaction goes on without the command.
template <class... Args>
void Execute(std::string_view name, Args... args) {
    std::shared_ptr<AbstractCommand> command =
        CommandCatalogue::Create<int64_t, Args...>(name, UserDataUpdateManager::Time, std::move(args)...);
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
    std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) {
        engine::Log::Error("ModelViewRespondListener: no player state for \"" + std::string(name) + "\"");
        return;
    }
    Execute<std::shared_ptr<Data>, Args...>(name, std::shared_ptr<Data>(std::move(user)), std::move(args)...);
}

template <class... Args>
void ExecuteOnAlliance(std::string_view name, Args... args) {
    Execute<std::shared_ptr<AllianceData>, Args...>(name, UserDataUpdateManager::AllianceInstance,
                                                    std::move(args)...);
}

// Raises a notice without argument.
void Raise(const Event<>& event) {
    if (!event.Empty()) event.Invoke();
}

// Raises a notice with the change information as the record T.
template <class T>
void RaiseRecord(const Event<const std::shared_ptr<T>&>& event, const CommandChangeInfo& info) {
    if (event.Empty()) return;
    if (std::shared_ptr<T> record = info.As<T>()) event.Invoke(record);
}

// Raises a notice with the record that the change information holds, passed by reference.
template <class T>
void RaiseValue(const Event<const T&>& event, const CommandChangeInfo& info) {
    if (event.Empty()) return;
    if (std::shared_ptr<T> value = info.As<T>()) event.Invoke(*value);
}

void RaiseId(const Event<const std::string&>& event, const CommandChangeInfo& info) {
    if (event.Empty()) return;
    if (std::optional<std::string> id = IdText(info)) event.Invoke(*id);
}

void RaiseFlag(const Event<bool>& event, const CommandChangeInfo& info) {
    if (event.Empty()) return;
    if (std::shared_ptr<bool> flag = info.As<bool>()) event.Invoke(*flag);
}

}  // namespace

void ModelViewRespondListener::ClaimEventTowerRewardSuccess(const CommandChangeInfo& changeInfo) {
    RaiseRecord(ClaimEventTowerRewardEvent, changeInfo);
}
void ModelViewRespondListener::ResurrectionGveHeroSuccess(const CommandChangeInfo&) {
    Raise(ResurrectionGveHeroEvent);
}
void ModelViewRespondListener::GetGveMapSuccess(const CommandChangeInfo&) { Raise(GetGveMapEvent); }
void ModelViewRespondListener::BuyGveEnergySuccess(const CommandChangeInfo&) { Raise(GveBuyEnergySuccess); }
void ModelViewRespondListener::GveStageLockInfoBack(const CommandChangeInfo& changeInfo) {
    RaiseId(GveStageLockCommandReturn, changeInfo);
}
void ModelViewRespondListener::GetGveProvinceRewardSuccess(const CommandChangeInfo& changeInfo) {
    RaiseRecord(GetProvinceRewardSuccess, changeInfo);
}
void ModelViewRespondListener::GetGveScoreRewardSuccess(const CommandChangeInfo& changeInfo) {
    RaiseRecord(GetScoreRewardSuccess, changeInfo);
}
void ModelViewRespondListener::GetGveFinalRewardSuccess(const CommandChangeInfo& changeInfo) {
    RaiseRecord(GetFinalRewardSuccess, changeInfo);
}
void ModelViewRespondListener::GetGveRecordSuccess(const CommandChangeInfo& changeInfo) {
    RaiseRecord(GetGveStageRecordSuccess, changeInfo);
}
void ModelViewRespondListener::GveStageReviveSuccess(const CommandChangeInfo& changeInfo) {
    RaiseId(GveStageReviveEvent, changeInfo);
}
void ModelViewRespondListener::AllianceWarLockSuccess(const CommandChangeInfo& changeInfo) {
    RaiseFlag(AllianceWarLockSuccessEvent, changeInfo);
}
void ModelViewRespondListener::GetGvgSceneDataSuccess(const CommandChangeInfo&) { Raise(GetGvgSceneDataEvent); }
void ModelViewRespondListener::PushAllianceWarPlayerSuccess(const CommandChangeInfo& changeInfo) {
    RaiseValue(PushAllianceWarPlayerEvent, changeInfo);
}
void ModelViewRespondListener::AllianceWarSettingChangeSuccess(const CommandChangeInfo& changeInfo) {
    RaiseFlag(AllianceWarSettingChangeEvent, changeInfo);
}
void ModelViewRespondListener::GetGvgInfoEventSuccess(const CommandChangeInfo&) { Raise(GetGvgInfoEvent); }
void ModelViewRespondListener::AllianceWarPlayerSignUpSuccess(const CommandChangeInfo& changeInfo) {
    RaiseFlag(AllianceWarPlayerSignUpEvent, changeInfo);
}
void ModelViewRespondListener::SetSpecialTeamSuccess(const CommandChangeInfo&) { Raise(SetSpecialTeamEvent); }

void ModelViewRespondListener::SetGveMapSuccess(const CommandChangeInfo& changeInfo) {
    auto pair = changeInfo.As<std::pair<std::string, std::string>>();
    if (!pair) return;
    std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    ExecuteOnAlliance(SetStageMapAutoName, user ? user->Id : std::string(), pair->first, pair->second);
    Raise(SelectionGveMapSuccess);
}

void ModelViewRespondListener::PushGveStageData(const CommandChangeInfo& changeInfo) {
    auto push = changeInfo.As<PushGveData>();
    if (!push) return;
    ExecuteOnPlayer(AutoPushGveName, push);
    if (!GvePushStageDataEvent.Empty()) GvePushStageDataEvent.Invoke(push->GveStageIds);
}

void ModelViewRespondListener::GveEndEventCommand(const CommandChangeInfo& changeInfo) {
    auto back = changeInfo.As<GveTimeAutoAllianceCommandBack>();
    if (!back) return;
    // A copy, so that the commands below cannot change what the subscribers hear.
    const GveTimeAutoAllianceCommandBack value = *back;
    ExecuteOnPlayer(AutoGveEndName, value.GveId, value.GveDataStatus);
    if (value.GveDataStatus == GveDataStatus::NotOpened) ExecuteOnPlayer(RefreshGveEndName);
    if (!GveStatusAutoChangeEvent.Empty()) GveStatusAutoChangeEvent.Invoke(value);
}

void ModelViewRespondListener::ClaimAllianceWarRewardSuccess(const CommandChangeInfo& changeInfo) {
    ExecuteOnAlliance(ClaimFinalRewardAutoName);
    RaiseRecord(ClaimAllianceWarRewardEvent, changeInfo);
}

void ModelViewRespondListener::ClaimAllianceWarSuperRewardSuccess(const CommandChangeInfo& changeInfo) {
    ExecuteOnAlliance(ClaimSuperRewardAutoName);
    RaiseRecord(ClaimAllianceWarSuperRewardEvent, changeInfo);
}

void ModelViewRespondListener::GetSuperAllianceRankingSuccess(const CommandChangeInfo& changeInfo) {
    RaiseValue(GetSuperAllianceRankingSuccessEvent, changeInfo);
}

void ModelViewRespondListener::AllianceWarAutoRefreshSuccess(const CommandChangeInfo&) {
    // The subscribers read the war data as it stood before the refresh.
    Raise(AllianceWarAutoRefreshEvent);
    ExecuteOnPlayer(UserDataAutoRefreshName, GdsAllianceWarSetting::GetAllianceWarTime(UserDataUpdateManager::Time));
}

void ModelViewRespondListener::PushAllianceWarMatchResultEvent(const CommandChangeInfo&) {
    ExecuteOnAlliance(GetAllianceWarInfoName);
}

void ModelViewRespondListener::PushForcePopSuccess(const CommandChangeInfo& changeInfo) {
    auto pop = changeInfo.As<ForcePop>();
    if (!pop || pop->Type != ForcePopEnum::AllianceWar) return;
    ExecuteOnAlliance(GetAllianceWarInfoName);
    if (const std::shared_ptr<ForcePopAllianceWar> war = pop->AllianceWar)
        ExecuteOnAlliance(SettlementUpdateAutoName, war->AllianceChestScore, war->AllianceWarParticipation);
    Raise(PushAllianceWarForcePopupEvent);
}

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
