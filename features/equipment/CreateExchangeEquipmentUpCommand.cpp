/*
 * Requests the player's entry for one exchange event and files the answer under the event id.
 * RequestData builds the message, ServerClientCommonUpdateData puts a null entry into
 * EquipmentUpEvents, and ResponseProcess replaces it with the record from the reply; both updates
 * create the map first if it is unset.
 */
#include "features/equipment/CreateExchangeEquipmentUpCommand.h"

#include "features/events/ReplyMember.h"
#include "player/UserData.h"

CreateExchangeEquipmentUpCommand::CreateExchangeEquipmentUpCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                   std::string id)
    : AbstractUserCommand(time, std::move(data)), _id(std::move(id)) {}

nlohmann::ordered_json CreateExchangeEquipmentUpCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["base_id"] = _id;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void CreateExchangeEquipmentUpCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!user->EquipmentUpEvents) user->EquipmentUpEvents.emplace();
    // Replaces a record already held under this id too, so readers of the map must expect a null
    // pointer.
    user->EquipmentUpEvents->insert_or_assign(_id, nullptr);
}

void CreateExchangeEquipmentUpCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto record = std::make_shared<EquipmentUp>(ReadReplyMember<EquipmentUp>(reply, "equipment_up"));
    if (std::shared_ptr<::UserData> user = UserData()) {
        if (!user->EquipmentUpEvents) user->EquipmentUpEvents.emplace();
        user->EquipmentUpEvents->insert_or_assign(_id, record);
    }
    // Raised after the map is updated, and also when there is no user data.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, record);
}
