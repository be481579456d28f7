// The alliance mission, arms races, the challenge battle and events, and event towers in the player state.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/records/alliance/GdsAllianceMission.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

// Each key selects the command made by BuildPlayerCommand or ExecutePlayerCommand, and the
// template arguments at the call fix the types of the values passed after it.
constexpr std::string_view kAutoRefreshAllianceTask = "auto_refresh_alliance_task";
constexpr std::string_view kClearSpecialTeams = "clear_special_teams";
constexpr std::string_view kRefreshChallengeBattle = "refresh_challenge_battle";
constexpr std::string_view kCreateEventTower = "create_event_tower";

// An absent dictionary counts as 0, and an entry in any state other than Accepted adds nothing.
int32_t CountAccepted(const OptDict<ScheduledTaskStatus>& statuses) {
    if (!statuses) return 0;
    return static_cast<int32_t>(std::ranges::count_if(
        *statuses, [](const auto& entry) { return entry.second == ScheduledTaskStatus::Accepted; }));
}

// Builds "clear_special_teams" for the kind and runs it when its rule check passes (some team of the kind holds
// a hero); the command marks the mode's records cleared.
void ClearSpecialTeamsWhenNeeded(std::shared_ptr<UserData> user, int64_t time, GdsEnumSpecialTeamType kind) {
    std::shared_ptr<AbstractCommand> command =
        BuildPlayerCommand<int64_t, std::shared_ptr<Data>, GdsEnumSpecialTeamType>(kClearSpecialTeams, time,
                                                                                   std::move(user), kind);
    // A non-zero result code means nothing is sent. The callers test their TeamCleared flag on
    // each call, so a skipped clearing is tried again while the flag stays unset.
    if (command && command->GetResultCode() == 0) command->Execute();
}

}  // namespace

// The level is the number of chests whose requirement is reached, not a position in the list, so
// the list needs no order. With requirements 100, 300 and 600, 350 points give level 2. A chest
// without a record is not counted, and without mission data or a chest group the level is 0.
int32_t UserData::GetAllianceMissionBoxLevel(int32_t playerAllianceMissionPoint) const {
    if (!AllianceMissionData) return 0;
    const GdsAllianceChestGroup* group =
        OptionalRecord(GdsManager::IdAllianceChestGroupDictionary, AllianceMissionData->ChestGroupId);
    if (!group) return 0;
    int32_t level = 0;
    for (const std::string& chestId : group->ChestList) {
        const GdsAllianceChest* chest = OptionalRecord(GdsManager::IdAllianceChestDictionary, chestId);
        if (chest && chest->PointRequirement <= playerAllianceMissionPoint) ++level;
    }
    return std::min(level, static_cast<int32_t>(group->ChestList.size()));
}

int32_t UserData::GetAllianceMissionTaskNum(int64_t allianceMissionTaskTime, int64_t onThatDay,
                                            bool isInActivity) const {
    if (!AllianceMissionData) return 0;
    int32_t count = CountAccepted(AllianceMissionData->DailyTasks) + CountAccepted(AllianceMissionData->SuperTasks);
    // Inside an activity, a task time before onThatDay counts as one more task: two daily and one
    // super task accepted then give 4.
    if (isInActivity && allianceMissionTaskTime < onThatDay) ++count;
    return count;
}

// Appends the commands to the caller's list without running them. Times that fall on the same
// second each add their own command.
void UserData::ProcessRefreshAllianceMissionCommands(int64_t updateTime,
                                                     std::vector<std::shared_ptr<AbstractCommand>>& commands) {
    if (!AllianceMissionData) return;
    // Equality, not "passed": a second the clock skips is not caught up.
    const int64_t times[] = {AllianceMissionData->NextStartTime, AllianceMissionData->SuperNextRefreshTime,
                             AllianceMissionData->DailyNextRefreshTime};
    // The index doubles as the command's argument, so the order of the array is part of the
    // contract: 0 is the next start, 1 the super refresh, 2 the daily refresh.
    for (int32_t changeType = 0; changeType < 3; ++changeType) {
        if (times[changeType] <= 0 || times[changeType] != updateTime) continue;
        if (auto command = BuildPlayerCommand<int64_t, std::shared_ptr<Data>, int32_t>(
                kAutoRefreshAllianceTask, updateTime, SharedSelf(), changeType))
            commands.push_back(std::move(command));
    }
}

// A race the player has no record of gives 0, the same as a race with no accepted reward.
int32_t UserData::GetArmRaceCollectNum(std::string_view id) const {
    const ArmsRaceData* race = ArmsRaceDataDic ? ArmsRaceDataDic->get(id) : nullptr;
    return race ? CountAccepted(race->MultiRewardsDic) : 0;
}

void UserData::CheckChallengeBattle(int64_t time) {
    if (!ChallengeBattle || ChallengeBattle->FightBeginTime == 0) return;
    // Held across the calls: a command's reply may replace the record.
    const std::shared_ptr<::ChallengeBattle> battle = ChallengeBattle;
    // The comparison is strict: with a fight end of 1000 the clearing starts at 1001, while the
    // refresh below already runs in the second of ViewEndTime. One call can do both, clearing
    // first.
    if (battle->FightEndTime < time && !battle->TeamCleared)
        ClearSpecialTeamsWhenNeeded(SharedSelf(), time, GdsEnumSpecialTeamType::ChallengeBattle);
    if (time >= battle->ViewEndTime && !battle->RefreshCommandSent)
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>>(kRefreshChallengeBattle, time, SharedSelf());
}

void UserData::CheckChallengeEvent(int64_t time) {
    if (!ChallengeEvents || ChallengeEvents->empty()) return;
    // Only the first event is looked at. The reference points into ChallengeEvents, so nothing may
    // read it after the clearing command, which can change the player's records.
    const PlayerChallengeEvent& first = ChallengeEvents->front().second;
    // Here the second of FightEndTime itself already clears, one second earlier than for the
    // challenge battle.
    if (time >= first.FightEndTime && !first.TeamCleared)
        ClearSpecialTeamsWhenNeeded(SharedSelf(), time, GdsEnumSpecialTeamType::ChallengeEvent);
}

// Whether the event's phase ending at the member is over at time: no id, no such record, or its end passed.
bool UserData::ChallengeEventPhaseHasFinished(int64_t time, const std::optional<std::string>& id,
                                              int64_t PlayerChallengeEvent::*end) const {
    if (!id || !ChallengeEvents) return true;
    const PlayerChallengeEvent* event = ChallengeEvents->get(*id);
    // The end second still belongs to the phase: with an end of 500, time 500 gives false and 501
    // gives true.
    return !event || event->*end < time;
}

bool UserData::ChallengeEventFightHasFinished(int64_t time, const std::optional<std::string>& id) const {
    return ChallengeEventPhaseHasFinished(time, id, &PlayerChallengeEvent::FightEndTime);
}

bool UserData::ChallengeEventViewHasFinished(int64_t time, const std::optional<std::string>& id) const {
    return ChallengeEventPhaseHasFinished(time, id, &PlayerChallengeEvent::ViewEndTime);
}

// Derives the status of every stage anew from its Defaulted flag and the stage below it. The
// ladder holds pointers into Stages, so the results land in the player's record.
void UserData::RefreshChallengeBattleStatus() {
    if (!ChallengeBattle || !ChallengeBattle->Stages) return;
    std::vector<ChallengeBattleStage*> ladder;
    ladder.reserve(ChallengeBattle->Stages->size());
    for (auto& [id, stage] : *ChallengeBattle->Stages) ladder.push_back(&stage);
    std::ranges::stable_sort(ladder, {}, &ChallengeBattleStage::StageLevel);
    // The walk must go upwards, because a stage reads the status just written for the one before
    // it. Defaulted flags of yes, no, no, yes give Complete, InProgress, Locked, Complete.
    for (size_t i = 0; i < ladder.size(); ++i) {
        ChallengeBattleStage& stage = *ladder[i];
        if (stage.Defaulted)
            stage.Status = PvePlotOpenEnum::Complete;
        else if (i == 0 || ladder[i - 1]->Status == PvePlotOpenEnum::Complete)
            stage.Status = PvePlotOpenEnum::InProgress;
        else
            stage.Status = PvePlotOpenEnum::Locked;
    }
}

std::vector<std::string> UserData::GetOpenEventTowerIds(int64_t time) const {
    std::vector<std::string> ids;
    const auto& table = GdsManager::IdEventTowerDictionary;
    if (!table) return ids;
    for (const std::string& id : table->Keys()) {
        const GdsEventTower* tower = OptionalRecord(table, id);
        if (!tower || !tower->ChallengeTimeSchedule) continue;
        // An id is added for each schedule entry open at time, start included and end excluded, so
        // two overlapping entries list the tower twice.
        for (const auto& entry : tower->ChallengeTimeSchedule->ScheduleTimeList)
            if (entry && entry->ViewStartTime <= time && time < entry->ViewEndTime) ids.push_back(id);
    }
    return ids;
}

// Creates the open towers the player does not have yet. It walks a returned copy of the ids, so a
// command that changes the player state does not disturb the loop.
void UserData::CheckEventTowerOpen(int64_t time) {
    for (const std::string& id : GetOpenEventTowerIds(time)) {
        // A tower is skipped while its creation is pending and once it is held. This also stops a
        // second command for an id that was listed twice.
        if (EventTowerCreateIds.contains(id) || (EventTowerDataDict && EventTowerDataDict->contains(id))) continue;
        const GdsEventTower* tower = OptionalRecord(GdsManager::IdEventTowerDictionary, id);
        // A check result other than 0 means the requirements are not met; a tower without
        // requirements is open to every player.
        if (tower && tower->PlayerRequirements && tower->PlayerRequirements->Check(this, nullptr) != 0) continue;
        std::shared_ptr<AbstractCommand> command =
            BuildPlayerCommand<int64_t, std::shared_ptr<Data>, std::string>(kCreateEventTower, time, SharedSelf(), id);
        // The id is not marked pending when no command could be built, so a later check tries
        // again.
        if (!command) continue;
        // Pending before the send, as the reply may come back within it.
        EventTowerCreateIds.insert(id);
        command->Execute();
    }
}

// Ends the pending state and stores the record, replacing one with the same id. From then on the
// held record is what keeps CheckEventTowerOpen from asking again.
void UserData::CreateEventTowerSuccess(const EventTowerData& eventTowerData) {
    EventTowerCreateIds.erase(eventTowerData.Id);
    if (!EventTowerDataDict) EventTowerDataDict.emplace();
    EventTowerDataDict->insert_or_assign(eventTowerData.Id, eventTowerData);
}

// A tower that is not held gives 0, which callers cannot tell from a held tower whose win level is
// 0.
int32_t UserData::GetOpenEventTowerInfo(std::string_view eventTowerId) const {
    const EventTowerData* tower = EventTowerDataDict ? EventTowerDataDict->get(eventTowerId) : nullptr;
    return tower ? tower->WinLevel : 0;
}
