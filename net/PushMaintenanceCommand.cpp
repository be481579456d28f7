/*
 * Keeps the pushed object in shared ownership and passes that same pointer on, so the change
 * information can outlive the command.
 */
#include "net/PushMaintenanceCommand.h"

PushMaintenanceCommand::PushMaintenanceCommand(int64_t time, std::shared_ptr<::Data> data,
                                               nlohmann::ordered_json pushObject)
    : AbstractCommand(time, std::move(data)),
      _pushObject(std::make_shared<nlohmann::ordered_json>(std::move(pushObject))) {}

void PushMaintenanceCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Set(_pushObject);
}
