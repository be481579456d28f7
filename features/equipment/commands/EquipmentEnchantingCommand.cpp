/*
 * Sends the pieces to consume and the target piece, then settles everything from the reply.
 * ResponseProcess parses lines, target and rewards first, and then removes the consumed pieces,
 * grants the rewards and stores the lines. The result for the listeners is filled along the way
 * and raised last, with or without a player.
 */
#include "features/equipment/commands/EquipmentEnchantingCommand.h"

#include "features/equipment/commands/EnchantsReader.h"
#include "features/equipment/commands/EquipmentReplies.h"
#include "foundation/Utility.h"
#include "net/records/CommonReceiveEnchantReceiveReturn.h"
#include "player/UserData.h"

EquipmentEnchantingCommand::EquipmentEnchantingCommand(int64_t time, std::shared_ptr<::Data> data,
                                                       std::vector<std::string> equipmentNeedIds,
                                                       std::string equipmentUnlockId)
    : AbstractUserCommand(time, std::move(data)),
      EquipmentNeedIds(std::move(equipmentNeedIds)),
      EquipmentUnlockId(std::move(equipmentUnlockId)) {}

nlohmann::ordered_json EquipmentEnchantingCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["consume_ids"] = EquipmentNeedIds;
    parameters["equipment_id"] = EquipmentUnlockId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void EquipmentEnchantingCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) { changeInfo.Reset(); }

void EquipmentEnchantingCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto received = std::make_shared<CommonReceiveEnchantReceiveReturn>();
    // Parsed outside the player check, so the event can carry the last line even when there is no
    // player. A malformed "enchants" throws here, before the player is touched.
    const OrderedMap<int32_t, EquipmentBuffData> lines = EnchantsReader::Read(reply);
    if (!lines.empty()) received->Enchant = lines.back().second;
    if (std::shared_ptr<::UserData> user = UserData()) {
        // Read before the materials go, so that an unreadable reply fails with nothing consumed.
        const std::string target = EquipmentReplies::Member(reply, "equipment_id", EquipmentUnlockId);
        const CommonRewardsGain rewards = EquipmentReplies::ReadRewards(reply);
        EquipmentReplies::RemovePieces(*user, EquipmentNeedIds, WireName);
        received->Yield = EquipmentReplies::GainRewards(*user, rewards);
        // Looked up only after the removal, so a target that went with the consumed pieces counts
        // as not held and gets no lines. The rewards granted above stay either way.
        if (user->GetEquipment(target))
            user->EquipmentEvolve(target, lines, false);
        else
            Foundation::Utility::LogWarning(std::string(WireName) + ": the equipment \"" + target +
                                            "\" is not held; its enchant lines are not stored.");
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, received);
}
