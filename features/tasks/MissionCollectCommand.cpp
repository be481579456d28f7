/*
 * Carries one mission claim from request to effect. The request names the mission, the result code
 * tells from local data whether the claim is allowed, and the reply is turned into rewards, a
 * Claimed entry and a finished task before listeners are told.
 */
#include "features/tasks/MissionCollectCommand.h"

#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

MissionCollectCommand::MissionCollectCommand(int64_t time, std::shared_ptr<::Data> data, std::string missionId)
    : AbstractUserCommand(time, std::move(data)), missionId(std::move(missionId)) {}

nlohmann::ordered_json MissionCollectCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["mission_id"] = missionId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

int32_t MissionCollectCommand::GetResultCode() {
    const GdsTask* task = OptionalRecord(GdsManager::IdTaskDictionary, missionId);
    if (!task) return MissingTaskCode;
    // A task without BeginCost is treated like one whose prerequisite is "0", so both pass without
    // a look at the player.
    const std::string prerequisite = task->BeginCost ? task->BeginCost->MissionId : std::string("0");
    if (prerequisite == "0") return 0;
    const std::shared_ptr<::UserData> user = UserData();
    // The entry's presence is enough; its TaskState is not looked at.
    if (user && user->Missions && user->Missions->contains(prerequisite)) return 0;
    return MissingPrerequisiteCode;
}

void MissionCollectCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Read whole before anything is granted, so a malformed member leaves the player as it was.
    const CommonRewardsGain rewards(reply && reply->is_object() ? *reply : nlohmann::ordered_json::object());
    if (const std::shared_ptr<::UserData> user = UserData()) {
        rewards.GainRewards(*user, ChannelType::Free);
        // Missions may hold no map yet, so one is created before the insert.
        if (!user->Missions) user->Missions.emplace();
        user->Missions->insert_or_assign(missionId, TaskState::Claimed);
        user->FinishTask(missionId);
    }
    // Raised last, so listeners already find the task recorded as Claimed.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               CommandChangeInfo(std::make_shared<std::string>(missionId)));
}
