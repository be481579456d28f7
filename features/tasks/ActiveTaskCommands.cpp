/*
 * Builds the requests of the activity-task commands, decides whether they may run and applies
 * their results to the player's ActiveTasks map. A command has up to three steps: GetResultCode
 * looks for a reason to refuse, ServerClientCommonUpdateData makes the local change, and
 * ResponseProcess applies what the server sent back. Creating and reloading overwrite the whole
 * entry, while the push and the claims edit a record found through active_task::Held. Both claims
 * end in GrantClaim, which hands out the rewards and raises the success event that the activity
 * page listens for.
 */
#include "features/tasks/ActiveTaskCommands.h"

#include <utility>

#include "base/Exceptions.h"
#include "features/events/ReplyMember.h"
#include "gamedata/records/campaign/GdsActiveTask.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/records/RecordJson.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"
#include "player/records/TaskRecords.h"

namespace {

using Json = nlohmann::ordered_json;

// A request is a two-element array of the command's name and its parameters, such as
// ["refresh_activity_task", {"id": "1", ...}].
Json WireRequest(std::string_view wireName, Json parameters) {
    return Json::array({std::string(wireName), std::move(parameters)});
}

// Stores the reply's record under the task id, replacing whatever the entry held.
void StoreTaskReply(::UserData* user, const std::string& taskId, const Json* reply, std::string_view key) {
    // The record is read before the map is touched, so a read that throws leaves the old entry, or
    // the placeholder, in place.
    ActiveTask task = ReadReplyMember<ActiveTask>(reply, key);
    if (!user) return;
    if (!user->ActiveTasks) user->ActiveTasks.emplace();
    user->ActiveTasks->insert_or_assign(taskId, std::move(task));
}

// An activity claim's rewards: granted on the free channel, and shown as the reward items followed by one item
// per new hero, troop and equipment item (absent maps count as empty).
void GrantClaim(AbstractCommand& command, ::UserData* user, const CommonRewardsGain& rewards) {
    // The rewards reach the user before the event is raised, so its listeners already see the new
    // amounts. Without a user nothing is granted, but the event is still raised.
    if (user) rewards.GainRewards(*user, ChannelType::Free);
    AbstractCommand::ExecuteSuccessEvent.Invoke(command, AbstractCommand::CommandExecuteEnum::Response,
                                                CommandChangeInfo(rewards.GetFullYield()));
}

// Creates the map when it is absent and adds the key when it is new, so callers need not check for
// either.
void SetStatus(OptDict<ScheduledTaskStatus>& map, const std::string& key, ScheduledTaskStatus status) {
    if (!map) map.emplace();
    map->insert_or_assign(key, status);
}

}  // namespace

namespace active_task {

// An empty Id is the sole mark of a placeholder, so a stored record must carry its id to count as
// held.
bool IsPlaceholder(const ActiveTask& task) { return task.Id.empty(); }

// The result points into the user's own map: writing through it changes the player's record, and
// it must not be kept once the entry may have been replaced or erased.
ActiveTask* Held(::UserData* user, const std::string& taskId) {
    if (!user || !user->ActiveTasks) return nullptr;
    auto it = user->ActiveTasks->find(taskId);
    if (it == user->ActiveTasks->end() || IsPlaceholder(it->second)) return nullptr;
    return &it->second;
}

}  // namespace active_task

// ---- Opening a task.

Json CreateActiveTaskCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["id"] = TaskId;
    return WireRequest(WireName, std::move(parameters));
}

// The entry is tested with contains rather than Held, so that a placeholder blocks a second
// creation while the first is still waiting. A missing user is refused with the same code. A task
// without a row or without an unlock cost passes with 0.
int32_t CreateActiveTaskCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return AlreadyHeld;
    if (user->ActiveTasks && user->ActiveTasks->contains(TaskId)) return AlreadyHeld;
    const GdsActiveTask* row = OptionalRecord(GdsManager::IdActiveTaskDictionary, TaskId);
    if (!row || !row->UnlockCost) return 0;
    return GetCostResponseEnum(user.get(), *row->UnlockCost, GdsEnumTaskType::None, false, Time);
}

void CreateActiveTaskCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!user->ActiveTasks) user->ActiveTasks.emplace();
    // The default record has an empty Id, which is what makes it a placeholder until
    // StoreTaskReply overwrites it.
    user->ActiveTasks->insert_or_assign(TaskId, ActiveTask{});
}

void CreateActiveTaskCommand::ResponseProcess(const Json* reply) {
    StoreTaskReply(UserData().get(), TaskId, reply, "active_task");
    AbstractCommand::ResponseProcess(reply);
}

// ---- The progress push.

void PushActiveTaskProgressCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (!PushObject.is_object()) return;
    const auto id = PushObject.find("task_id");
    if (id == PushObject.end() || !id->is_string()) return;
    ActiveTask* task = active_task::Held(UserData().get(), id->get<std::string>());
    if (!task) return;
    // Read whole first: a broken map leaves the task as it was.
    Dict<ScheduledTaskStatus> tasks;
    // The pushed map replaces the old one whole rather than being merged: a mission it leaves out
    // loses its status, and a missing or null "tasks" empties the map.
    if (const auto pushed = PushObject.find("tasks"); pushed != PushObject.end() && !pushed->is_null())
        record_json::AtPath("tasks", [&] { record_json::ReadChecked(*pushed, tasks); });
    task->Tasks = std::move(tasks);
}

// ---- Reloading a task.

Json RefreshActiveTaskCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["id"] = TaskId;
    return WireRequest(WireName, std::move(parameters));
}

// Unlike the claims, this accepts a placeholder, because contains looks only for the entry; a
// reload can therefore turn a placeholder into a full record.
int32_t RefreshActiveTaskCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    return user && user->ActiveTasks && user->ActiveTasks->contains(TaskId) ? 0 : NotHeld;
}

void RefreshActiveTaskCommand::ResponseProcess(const Json* reply) {
    StoreTaskReply(UserData().get(), TaskId, reply, "activity_task");
    AbstractCommand::ResponseProcess(reply);
}

// ---- Claiming a mission.

Json ClaimActiveMissionRewardCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["id"] = TaskId;
    parameters["mission_id"] = MissionId;
    return WireRequest(WireName, std::move(parameters));
}

// The checks run from the task to its status list to the mission, since each needs the one before.
// A task with no status map at all counts as not listing the mission.
int32_t ClaimActiveMissionRewardCommand::GetResultCode() {
    const ActiveTask* task = active_task::Held(UserData().get(), TaskId);
    if (!task) return NotHeld;
    if (!task->Tasks) return NotListed;
    auto it = task->Tasks->find(MissionId);
    if (it == task->Tasks->end()) return NotListed;
    return it->second == ScheduledTaskStatus::Accepted ? 0 : NotClaimable;
}

// Marking the mission Collected before the reply makes a second claim of it fail with NotClaimable
// in the meantime.
void ClaimActiveMissionRewardCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (ActiveTask* task = active_task::Held(UserData().get(), TaskId))
        SetStatus(task->Tasks, MissionId, ScheduledTaskStatus::Collected);
}

void ClaimActiveMissionRewardCommand::ResponseProcess(const Json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    // The reward members are read before the task changes, so a broken reply changes nothing.
    const CommonRewardsGain rewards(reply && reply->is_object() ? *reply : Json::object());
    if (ActiveTask* task = active_task::Held(user.get(), TaskId)) {
        // Set again because a push or a reload may have replaced the statuses since the local
        // change.
        SetStatus(task->Tasks, MissionId, ScheduledTaskStatus::Collected);
        // The points come from the mission's own row, not from the reply; a mission without a row
        // adds none.
        if (const GdsScheduledSubTask* mission = OptionalRecord(GdsManager::IdScheduledSubTaskDict, MissionId))
            task->TaskPoint += mission->Point;
        // Thresholds are walked in order up to the first the points do not reach.
        if (const GdsActiveTask* row = OptionalRecord(GdsManager::IdActiveTaskDictionary, TaskId)) {
            // With thresholds of 20, 50 and 100, a task going from 40 to 55 points gets keys "0"
            // and "1" Accepted, and the walk stops at 100. This relies on ascending requirements,
            // and an empty threshold slot ends the walk too. A key already Collected is kept, or
            // its reward could be offered again.
            for (size_t i = 0; i < row->MultipleFinalRewards.size(); ++i) {
                const auto& threshold = row->MultipleFinalRewards[i];
                if (!threshold || threshold->NeedNumber > task->TaskPoint) break;
                const std::string key = std::to_string(i);
                const bool collected = task->MultiYields && task->MultiYields->contains(key) &&
                                       task->MultiYields->at(key) == ScheduledTaskStatus::Collected;
                if (!collected) SetStatus(task->MultiYields, key, ScheduledTaskStatus::Accepted);
            }
        }
    }
    // Outside the task check, so the rewards are granted even if the task is no longer held.
    GrantClaim(*this, user.get(), rewards);
}

// ---- Claiming a threshold.

Json ClaimActivityActiveReward::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["active_score"] = ActiveScore;
    parameters["id"] = TaskId;
    return WireRequest(WireName, std::move(parameters));
}

void ClaimActivityActiveReward::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (ActiveTask* task = active_task::Held(UserData().get(), TaskId))
        SetStatus(task->MultiYields, Index, ScheduledTaskStatus::Collected);
}

void ClaimActivityActiveReward::ResponseProcess(const Json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    // A reply that is absent or not an object is read as an empty object. As in the mission claim,
    // reading comes before any change to the task.
    const CommonRewardsGain rewards(reply && reply->is_object() ? *reply : Json::object());
    if (ActiveTask* task = active_task::Held(user.get(), TaskId))
        SetStatus(task->MultiYields, Index, ScheduledTaskStatus::Collected);
    GrantClaim(*this, user.get(), rewards);
}

// ---- The achievement package.

Json CreateAchievementPackageCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    // Set to an object first, so that an empty PackageIds gives {} and not a missing member.
    parameters["acp_ids"] = Json::object();
    for (const auto& [id, count] : PackageIds) parameters["acp_ids"][id] = count;
    return WireRequest(WireName, std::move(parameters));
}
