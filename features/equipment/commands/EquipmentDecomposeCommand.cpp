/*
 * Sends the listed equipment ids and, once the reply arrives, swaps those pieces for the rewards
 * it carries. The local check, the request and the reply handling all go through the same constant
 * id list, so the pieces to remove are those named in the request.
 */
#include "features/equipment/commands/EquipmentDecomposeCommand.h"

#include "features/equipment/commands/EquipmentReplies.h"
#include "features/equipment/commands/EquipmentResultCodes.h"
#include "player/UserData.h"

EquipmentDecomposeCommand::EquipmentDecomposeCommand(int64_t time, std::shared_ptr<::Data> data,
                                                     std::vector<std::string> equipmentIds)
    : AbstractUserCommand(time, std::move(data)), EquipmentIds(std::move(equipmentIds)) {}

nlohmann::ordered_json EquipmentDecomposeCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["equipment_ids"] = EquipmentIds;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

// The first failing id decides the code. Without a player no piece can be found, so a non-empty
// list then gives EquipmentNonExistent.
int32_t EquipmentDecomposeCommand::GetResultCode() {
    if (EquipmentIds.empty()) return EquipmentResultCodes::CostCheckFailed;
    std::shared_ptr<::UserData> user = UserData();
    for (const std::string& id : EquipmentIds) {
        std::shared_ptr<EquipmentData> piece = user ? user->GetEquipment(id) : nullptr;
        if (!piece) return EquipmentResultCodes::EquipmentNonExistent;
        if (piece->LockStatus) return EquipmentResultCodes::EquipmentIsLock;
    }
    return EquipmentResultCodes::Success;
}

void EquipmentDecomposeCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) { changeInfo.Reset(); }

void EquipmentDecomposeCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<YieldResult> granted;
    if (std::shared_ptr<::UserData> user = UserData()) {
        // Read before the pieces go, so that an unreadable reward fails with nothing removed.
        const CommonRewardsGain rewards = EquipmentReplies::ReadRewards(reply);
        EquipmentReplies::RemovePieces(*user, EquipmentIds, WireName);
        granted = EquipmentReplies::GainRewards(*user, rewards);
    }
    // The event is raised even without a player; an empty YieldResult then stands in, so that
    // listeners do not get a null result.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               granted ? granted : std::make_shared<YieldResult>());
}
