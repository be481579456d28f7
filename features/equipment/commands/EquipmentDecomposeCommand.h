#pragma once
// "equipment_destroy": breaks pieces down into materials. Nothing changes before the reply, which removes the
// pieces and grants what the server returned (gems as free gems). Stashed until answered.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"

class EquipmentDecomposeCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "equipment_destroy";

    EquipmentDecomposeCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> equipmentIds);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // [wire name, {common parameters, "equipment_ids"}].
    nlohmann::ordered_json RequestData() const override;
    // 100 for an empty list; then per id in order 1900 for a piece not held, 1901 for a locked one. Worn
    // pieces are not refused.
    int32_t GetResultCode() override;
    // No local change and no change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Removes the pieces, grants the reply's rewards and raises Response with their YieldResult.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::vector<std::string> EquipmentIds;
};
