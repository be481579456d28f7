#pragma once
// "equipment_evolve": takes a piece through its next break-through step. Everything comes with the reply: the
// step's cost is paid then and the enchant lines the step added are stored. Stashed until answered.

#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class EquipmentEvolveCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "equipment_evolve";

    EquipmentEvolveCommand(int64_t time, std::shared_ptr<::Data> data, std::string equipmentId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // [wire name, {common parameters, "equipment_id"}].
    nlohmann::ordered_json RequestData() const override;
    // 1900 for a piece not held, 1904 without an evolution due, then the next step's cost code.
    int32_t GetResultCode() override;
    // No local change and no change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Pays the step's cost, stores the reply's new lines (slots the piece already holds are dropped), counts
    // the evolution and raises Response with the EquipmentEvolveRespond.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string _equipmentId;
};
