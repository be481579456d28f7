#pragma once
// "equipment_unlock_enchants": sacrifices pieces to give another piece an enchant line. Nothing is checked or
// changed before the reply, which removes the consumed pieces, grants the rewards and stores the lines.
// Stashed until answered.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"

class EquipmentEnchantingCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "equipment_unlock_enchants";

    EquipmentEnchantingCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> equipmentNeedIds,
                               std::string equipmentUnlockId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // [wire name, {common parameters, "consume_ids", "equipment_id"}].
    nlohmann::ordered_json RequestData() const override;
    // Always 0: the selection pop-up chooses the consumed pieces.
    int32_t GetResultCode() override { return 0; }
    // No local change and no change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Removes the consumed pieces, grants the rewards (gems free), stores "enchants" into the piece the
    // reply's "equipment_id" names without counting an evolution, and raises Response with a
    // CommonReceiveEnchantReceiveReturn whose Enchant is the last line of "enchants" in document order (none
    // for an empty object).
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::vector<std::string> EquipmentNeedIds;
    const std::string EquipmentUnlockId;
};
