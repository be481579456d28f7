#pragma once
// "equipment_enhance": raises a piece's level with a chance of failure, or surely when a sure success is
// bought with gems. The gems and the materials are paid at once; the level changes only with the reply.
// Stashed until answered.

#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class EquipmentData;

class EquipmentEnhanceCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "equipment_enhance";

    EquipmentEnhanceCommand(int64_t time, std::shared_ptr<::Data> data, std::string equipmentId, bool ensureSuccess);

    // The gem price of a sure success at the piece's level and star: the success-gold formula over the
    // level's success rate and the raised (not truncated) material count.
    static int32_t GetSuccessGemPrice(const EquipmentData& piece);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // [wire name, {common parameters, "equipment_id", "ensure_success"}].
    nlohmann::ordered_json RequestData() const override;
    // 1900 for a piece not held, 1903 when it cannot enhance, then the enhance cost's code; with a sure
    // success also 103 when the gems fall short of its price, which the gem spend would refuse.
    int32_t GetResultCode() override;
    // Pays the sure-success gems (paid gems first) and the enhance cost; the player is the change
    // information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Reads "success", "bonus", "return_yield" and "countervail_rate", grants returned materials, applies the
    // result to the piece and raises Response with the EnhanceCommandReturn.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string _equipmentId;
    const bool _ensureSuccess;
};
