/*
 * Clears the player's OwnManyEquipment mark as a purely local step; without a player it does
 * nothing but empty the change information.
 */
#include "features/equipment/commands/EquipmentManyPopupCommand.h"

#include "player/UserData.h"

EquipmentManyPopupCommand::EquipmentManyPopupCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

void EquipmentManyPopupCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (std::shared_ptr<::UserData> user = UserData()) user->OwnManyEquipment = false;
}
