#pragma once
// "create_exchange_equipment_up": asks the server for the player's record of an equipment exchange event once
// one of its periods runs. The local change holds an empty entry under the event id, so the periodic check
// does not ask twice; the reply's "equipment_up" fills it. Stashed until answered.

#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class CreateExchangeEquipmentUpCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "create_exchange_equipment_up";

    CreateExchangeEquipmentUpCommand(int64_t time, std::shared_ptr<::Data> data, std::string id);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // [wire name, {common parameters, "base_id": the event id}].
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // The success event carries the stored record.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string _id;
};
