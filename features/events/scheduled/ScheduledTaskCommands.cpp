#include "features/events/scheduled/ScheduledTaskCommands.h"

#include "features/events/ReplyMember.h"
#include "player/UserData.h"

AbstractScheduledTaskCommand::AbstractScheduledTaskCommand(int64_t time, std::shared_ptr<::Data> data,
                                                           std::string scheduledTaskId)
    : AbstractUserCommand(time, std::move(data)), ScheduledTaskId(std::move(scheduledTaskId)) {}

nlohmann::ordered_json AbstractScheduledTaskCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters[std::string(IdKey())] = ScheduledTaskId;
    return nlohmann::ordered_json::array({Name().value_or(""), std::move(parameters)});
}

void AbstractScheduledTaskCommand::RaiseResponse() {
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(ScheduledTaskId));
}

void ScheduledTaskCreateCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto schedule = ReadReplyMember<ScheduledTaskData>(reply, "schedule_task");
    if (std::shared_ptr<::UserData> user = UserData()) user->OpenScheduledTask(ScheduledTaskId, std::move(schedule));
    RaiseResponse();
}

void ScheduledTaskUnregisterCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    ScheduledTaskData* event = user && user->ScheduledTask ? user->ScheduledTask->get(ScheduledTaskId) : nullptr;
    if (!event) return;
    auto tasks = ReadReplyMember<OptDict<ScheduledTaskStatus>>(reply, "tasks");
    user->ScheduledTaskCommandCallBack(ScheduledTaskId);
    event->Tasks = std::move(tasks);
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
