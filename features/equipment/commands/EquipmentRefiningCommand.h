#pragma once
// "equipment_refresh_enchants": re-rolls the listed enchant lines of a piece. The cost, keyed by the piece's
// star and the number of lines kept, is paid with the reply, which stores the new rolls. Stashed until
// answered.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"

class Cost;
class EquipmentData;

class EquipmentRefiningCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "equipment_refresh_enchants";

    EquipmentRefiningCommand(int64_t time, std::shared_ptr<::Data> data, std::string equipmentId,
                             const std::vector<int32_t>& enchantsIndex);

    // RefreshEnchantTypeCost under star + "_" + (lines - re-rolled); null, with one log line naming the key,
    // when the settings hold none.
    static std::shared_ptr<Cost> RefiningCost(const EquipmentData& piece, size_t reRolled);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // [wire name, {common parameters, "equipment_id", "enchants_indexs", "refresh_value"}].
    nlohmann::ordered_json RequestData() const override;
    // 1900 for a piece not held, 1906 for no listed slot, 1905 for a piece without lines, 100 when no cost is
    // set for the key, then the cost's code.
    int32_t GetResultCode() override;
    // No local change and no change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Pays the cost computed again, stores "enchants" without counting an evolution and raises Response with
    // the equipment id.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string _equipmentId;
    const std::vector<std::string> _enchantsIndex;  // slot numbers as decimal text
    const bool _refreshValue = false;
};
