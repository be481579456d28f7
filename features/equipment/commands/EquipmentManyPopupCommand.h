#pragma once
// "equipment_many_popup": the player has been told that the equipment bag is crowded, so the mark that
// UserData::AddEquipment set is cleared. The reward pop-ups execute it before they show the bag reminder.
// Automatic: applied locally, never sent, no rule check.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class EquipmentManyPopupCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "equipment_many_popup";

    EquipmentManyPopupCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    // Clears OwnManyEquipment, even while the player still holds more pieces than the limit. No change
    // information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
