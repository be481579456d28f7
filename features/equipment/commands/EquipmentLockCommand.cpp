/*
 * Locks or unlocks one piece of the player. The result check refuses an id the player does not
 * hold; the local step then writes the flag into the shared piece, so the request carries a state
 * the mirror already shows.
 */
#include "features/equipment/commands/EquipmentLockCommand.h"

#include "features/equipment/commands/EquipmentResultCodes.h"
#include "player/UserData.h"

EquipmentLockCommand::EquipmentLockCommand(int64_t time, std::shared_ptr<::Data> data, std::string equipmentId,
                                           bool lock)
    : AbstractUserCommand(time, std::move(data)), EquipmentId(std::move(equipmentId)), Lock(lock) {}

nlohmann::ordered_json EquipmentLockCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["equipment_id"] = EquipmentId;
    parameters["lock"] = Lock;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t EquipmentLockCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->GetEquipment(EquipmentId)) return EquipmentResultCodes::EquipmentNonExistent;
    return EquipmentResultCodes::Success;
}

void EquipmentLockCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    // The piece is looked up again rather than kept from the check, so one that is gone by now
    // leaves the mirror untouched.
    if (std::shared_ptr<EquipmentData> piece = user ? user->GetEquipment(EquipmentId) : nullptr)
        piece->LockStatus = Lock;
    // The flag is boxed even when no piece was found.
    changeInfo = std::make_shared<bool>(Lock);
}
