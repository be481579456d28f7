#pragma once
// "exchange_equipment_up": trades one piece of the player for a piece of the next star during an equipment
// exchange event. Nothing changes before the reply, which removes the traded piece, pays its entry's price,
// grants the new piece and replaces the player's record of the event. Stashed until answered.

#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class GdsEquipmentExchangeItem;

class ExchangeEquipmentUpCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "exchange_equipment_up";

    ExchangeEquipmentUpCommand(int64_t time, std::shared_ptr<::Data> data, std::string equipId, std::string baseId);

    // The exchange entry of a piece design: the first entry, in the table's order, that accepts it; null when
    // none does.
    static const GdsEquipmentExchangeItem* FindExchangeItem(std::string_view equipmentBaseId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // [wire name, {common parameters, "equip_id", "base_id"}].
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    // No local change and no change information: the outcome is the server's.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Reads the whole reply before changing anything, so an unreadable reply leaves the mirror as it was; the
    // success event carries the full yield of the rewards.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string _equipId;
    const std::string _baseId;
};
