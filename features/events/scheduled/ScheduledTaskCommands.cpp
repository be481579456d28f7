/*
 * Builds the scheduled-event requests and applies their replies to the player's data. A request is
 * an array of name and parameters, and derived commands add their own keys to the base object. A
 * reply is first read out of the JSON, then written to the player, and the success event goes out
 * last, so its listeners see the updated state. The reward claims share one routine that receives
 * the change to the event as a callback. Mission statuses can also arrive unasked, through a push
 * that is parsed into a command of its own.
 */
#include "features/events/scheduled/ScheduledTaskCommands.h"

#include "features/events/ReplyMember.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

AbstractScheduledTaskCommand::AbstractScheduledTaskCommand(int64_t time, std::shared_ptr<::Data> data,
                                                           std::string scheduledTaskId)
    : AbstractUserCommand(time, std::move(data)), ScheduledTaskId(std::move(scheduledTaskId)) {}

nlohmann::ordered_json AbstractScheduledTaskCommand::RequestData() const {
    // The parameters must stay at index 1 of the returned array, because the claim commands add
    // their keys through that position. For the event "e1" and the key "id" the result is [name,
    // {..., "id": "e1"}]; a command without a name sends an empty text in the first place.
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters[std::string(IdKey())] = ScheduledTaskId;
    return nlohmann::ordered_json::array({Name().value_or(""), std::move(parameters)});
}

void AbstractScheduledTaskCommand::RaiseResponse() {
    // The payload is a shared std::string here, whereas the claims send a shared JSON dictionary
    // through the same event, so a handler has to know which command it serves before it unpacks
    // the payload.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(ScheduledTaskId));
}

void ScheduledTaskCreateCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto schedule = ReadReplyMember<ScheduledTaskData>(reply, "schedule_task");
    if (std::shared_ptr<::UserData> user = UserData()) user->OpenScheduledTask(ScheduledTaskId, std::move(schedule));
    RaiseResponse();
}

void ScheduledTaskUnregisterCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    // This points into the player's map and is written again after ScheduledTaskCommandCallBack,
    // so that call must leave the entry in place.
    ScheduledTaskData* event = user && user->ScheduledTask ? user->ScheduledTask->get(ScheduledTaskId) : nullptr;
    if (!event) return;
    // Read ahead of the first change: if this throws, the event is still as it was.
    auto tasks = ReadReplyMember<OptDict<ScheduledTaskStatus>>(reply, "tasks");
    user->ScheduledTaskCommandCallBack(ScheduledTaskId);
    event->Tasks = std::move(tasks);
    // Accepted is the claimable state, the one for which a mission card offers its claim button,
    // so closing the mission period opens the final reward.
    event->FinalYieldState = ScheduledTaskStatus::Accepted;
    event->ChallengeEnd = true;
    RaiseResponse();
}

void ScheduledTaskClearCommand::ResponseProcess(const nlohmann::ordered_json*) {
    std::shared_ptr<::UserData> user = UserData();
    ScheduledTaskData* event = user && user->ScheduledTask ? user->ScheduledTask->get(ScheduledTaskId) : nullptr;
    if (!event) return;
    user->GetScheduledTaskFinalReward(ScheduledTaskId);
    user->ScheduledTaskCommandCallBack(ScheduledTaskId);
    event->Expired = true;
    if (event->MultiYields) {
        // The thresholds are keyed by their index as text, "0" up to count - 1, and a gap in the
        // keys is skipped. With Accepted, Collected and Unaccepted stored under "0", "1" and "2",
        // the result is Collected, Collected and Ended: no threshold stays claimable once the
        // event is over.
        const size_t count = event->MultiYields->size();
        for (size_t i = 0; i < count; ++i) {
            ScheduledTaskStatus* step = event->MultiYields->get(std::to_string(i));
            if (!step) continue;
            if (*step == ScheduledTaskStatus::Accepted)
                *step = ScheduledTaskStatus::Collected;
            else if (*step == ScheduledTaskStatus::Unaccepted)
                *step = ScheduledTaskStatus::Ended;
        }
    }
    RaiseResponse();
}

void ScheduledTaskRefreshCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto progress = ReadReplyMember<OptDict<int32_t>>(reply, "player_progress");
    auto tasks = ReadReplyMember<OptDict<ScheduledTaskStatus>>(reply, "tasks");
    if (std::shared_ptr<::UserData> user = UserData())
        user->UpdatePlayerProgress(ScheduledTaskId, std::move(progress), std::move(tasks));
    RaiseResponse();
}

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

void AbstractScheduledTaskClaimCommand::ClaimResponse(const Json* reply, const std::function<void(::UserData&)>& change,
                                                      Json extra) {
    // A null reply or one that is not an object counts as an empty object, so the code below
    // handles one shape only and the claim still updates the event.
    const Json members = reply && reply->is_object() ? *reply : Json::object();
    // Read and checked whole first, so a malformed or unknown reward leaves the player as it was.
    const CommonRewardsGain rewards(members);
    CommonRewardsGain::RequireKnownDesigns(rewards.Heroes, rewards.Troops, rewards.Equipments,
                                           rewards.YieldResult.get());
    // Built before the player changes. The extra members are merged in last and win over an equal
    // key; a mission claim ends up with {"yield": [...], "id": "e1", "mission_id": "m1"}.
    Json dictionary = Json{{"yield", rewards.DisplayEntries(members)}, {"id", ScheduledTaskId}};
    dictionary.update(extra);
    if (std::shared_ptr<::UserData> user = UserData()) {
        // The event changes first, then the rewards are added. Without a player both are skipped,
        // yet the success event is still raised.
        change(*user);
        rewards.GainRewards(*user, ChannelType::Free);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<Json>(std::move(dictionary)));
}

ScheduledTaskGetMissionRewardCommand::ScheduledTaskGetMissionRewardCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                           std::string scheduledTaskId,
                                                                           std::string missionId)
    : AbstractScheduledTaskClaimCommand(time, std::move(data), std::move(scheduledTaskId)),
      MissionId(std::move(missionId)) {}

Json ScheduledTaskGetMissionRewardCommand::RequestData() const {
    Json request = AbstractScheduledTaskClaimCommand::RequestData();
    // Index 1 is the parameter object laid out by the base RequestData().
    request[1]["mission_id"] = MissionId;
    return request;
}

void ScheduledTaskGetMissionRewardCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    ScheduledTaskData* event = user && user->ScheduledTask ? user->ScheduledTask->get(ScheduledTaskId) : nullptr;
    if (!event || !event->Tasks || !OptionalRecord(GdsManager::IdScheduledSubTaskDict, MissionId)) return;
    // The status is changed in place through a pointer into the map, so a mission missing from the
    // record is not added to it.
    if (ScheduledTaskStatus* status = event->Tasks->get(MissionId)) *status = ScheduledTaskStatus::Collected;
}

void ScheduledTaskGetMissionRewardCommand::ResponseProcess(const Json* reply) {
    // ClaimResponse calls the lambda before it returns, so capturing this does not outlive the
    // command.
    ClaimResponse(
        reply, [this](::UserData& user) { user.GetScheduledTaskMissionReward(ScheduledTaskId, MissionId); },
        Json{{"mission_id", MissionId}});
}

ScheduledTaskGetActiveRewardCommand::ScheduledTaskGetActiveRewardCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                         std::string scheduledTaskId, int32_t index)
    : AbstractScheduledTaskClaimCommand(time, std::move(data), std::move(scheduledTaskId)), Index(index) {}

Json ScheduledTaskGetActiveRewardCommand::RequestData() const {
    Json request = AbstractScheduledTaskClaimCommand::RequestData();
    request[1]["active_score"] = Index;
    return request;
}

void ScheduledTaskGetActiveRewardCommand::ResponseProcess(const Json* reply) {
    ClaimResponse(reply, [this](::UserData& user) { user.GetScheduledTaskActiveReward(ScheduledTaskId, Index); });
}

void ScheduledTaskGetFinalRewardCommand::ResponseProcess(const Json* reply) {
    ClaimResponse(reply, [this](::UserData& user) { user.GetScheduledTaskFinalReward(ScheduledTaskId); });
}

Json ScheduledTaskGetAccrueRewardCommand::RequestData() const {
    return Json::array({std::string(WireName), GetCommonRequestParam()});
}

void ScheduledTaskGetAccrueRewardCommand::ResponseProcess(const Json* reply) {
    if (reply && reply->is_object()) {
        auto it = reply->find("accrue_rewards");
        // The shape is tested before the read: a missing or non-object member keeps the present
        // map, while an empty object replaces it with an empty one.
        if (it != reply->end() && it->is_object()) {
            auto charges = ReadReplyMember<Dict<AccrueCharge>>(reply, "accrue_rewards");
            if (std::shared_ptr<::UserData> user = UserData()) user->AccrueCharges = std::move(charges);
        }
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

PushScheduledTaskCommand::PushScheduledTaskCommand(int64_t time, std::shared_ptr<::Data> data, std::string scheduleId,
                                                   OptDict<ScheduledTaskStatus> tasks)
    : AbstractUserCommand(time, std::move(data)), ScheduleId(std::move(scheduleId)), Tasks(std::move(tasks)) {}

std::shared_ptr<AbstractCommand> PushScheduledTaskCommand::FromPush(int64_t time, std::shared_ptr<::Data> data,
                                                                    const Json& parameters) {
    if (!parameters.is_object()) return nullptr;
    std::string id;
    // A missing id leaves the text empty and still yields a command; only an id of another type is
    // logged and rejected.
    if (auto it = parameters.find("schedule_id"); it != parameters.end()) {
        if (!it->is_string()) {
            engine::Log::Error(std::string(WireName) + ": \"schedule_id\" is not a text");
            return nullptr;
        }
        id = it->get<std::string>();
    }
    OptDict<ScheduledTaskStatus> tasks;
    if (auto it = parameters.find("tasks"); it != parameters.end()) {
        // Filled apart from the optional, which is set only after a complete read. Absent and
        // empty differ later on: without "tasks" the optional stays unset and the event keeps its
        // statuses, but "tasks": {} sets it and wipes them.
        Dict<ScheduledTaskStatus> read;
        try {
            record_json::ReadChecked(*it, read);
        } catch (const record_json::JsonReadError& e) {
            engine::Log::Error(std::string(WireName) + ": \"tasks\": " + e.what());
            return nullptr;
        }
        tasks = std::move(read);
    }
    return std::make_shared<PushScheduledTaskCommand>(time, std::move(data), std::move(id), std::move(tasks));
}

void PushScheduledTaskCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    ScheduledTaskData* event = user && user->ScheduledTask ? user->ScheduledTask->get(ScheduleId) : nullptr;
    // A whole replacement, not a merge: if the event holds m1 and m2 and the push names only m2,
    // m1 is gone from the record afterwards.
    if (event && Tasks) event->Tasks = Tasks;
}
