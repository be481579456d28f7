/*
 * Builds the create request as an array of the wire name and its parameters, and on the reply
 * updates the player data before announcing success.
 */
#include "features/eventtower/CreateEventTowerCommand.h"

#include "features/events/ReplyMember.h"
#include "player/UserData.h"

CreateEventTowerCommand::CreateEventTowerCommand(int64_t time, std::shared_ptr<::Data> data, std::string eventTowerId)
    : AbstractUserCommand(time, std::move(data)), EventTowerId(std::move(eventTowerId)) {}

nlohmann::ordered_json CreateEventTowerCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["base_id"] = EventTowerId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void CreateEventTowerCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto tower = ReadReplyMember<EventTowerData>(reply, "event_tower");
    // Storing comes first, so success listeners already find the new tower; without player data
    // the event still fires.
    if (std::shared_ptr<::UserData> user = UserData()) user->CreateEventTowerSuccess(tower);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(EventTowerId));
}
