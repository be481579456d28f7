#pragma once
// "equipment_lock": locks or unlocks one piece. The lock is stored at once; locking a locked piece still
// goes to the server. Stashed until answered.

#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class EquipmentLockCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "equipment_lock";

    EquipmentLockCommand(int64_t time, std::shared_ptr<::Data> data, std::string equipmentId, bool lock);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // [wire name, {common parameters, "equipment_id", "lock"}].
    nlohmann::ordered_json RequestData() const override;
    // 1900 for a piece not held.
    int32_t GetResultCode() override;
    // The change information is the boxed lock.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string EquipmentId;
    const bool Lock;
};
