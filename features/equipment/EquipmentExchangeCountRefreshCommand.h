#pragma once
// "equipment_exchange_count_refresh": starts the next refresh period of the current equipment exchange event
// (record "0") once the clock has reached the player's NextRefreshTime: the time moves on by one period and the
// exchanges left are reset to the event's count per period. A long absence is caught up one period per command.
// Automatic: applied locally, never sent.

#include <cstdint>
#include <memory>
#include <string_view>

#include "features/equipment/commands/EquipmentResultCodes.h"
#include "net/AbstractUserCommand.h"

class EquipmentExchangeCountRefreshCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "equipment_exchange_count_refresh";
    // The player does not meet the event's requirement.
    static constexpr int32_t RequirementNotMet = EquipmentResultCodes::EquipmentExchangeLocked;

    EquipmentExchangeCountRefreshCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // Not consulted while the command is automatic.
    int32_t GetResultCode() override;
    // Nothing without the event record or the player's entry for it, or before its NextRefreshTime. No change
    // information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
