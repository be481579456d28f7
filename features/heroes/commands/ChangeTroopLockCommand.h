/*
 * Declares a command that finds its troop in one step and changes it in the next, keeping the
 * troop in a member between the two.
 */
#pragma once
// "change_troop_lock": flips a troop's lock at once; never stashed. A missing troop fails locally with
// TroopIndexNotAvailable.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class TroopData;

class ChangeTroopLockCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "change_troop_lock";
    static constexpr int32_t TroopIndexNotAvailable = 208;

    ChangeTroopLockCommand(int64_t time, std::shared_ptr<::Data> data, std::string troopId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    // Returns 0 when the troop is found and 208 otherwise; it must run before the update, which
    // does no lookup itself.
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string& TroopId() const { return _troopId; }

private:
    std::string _troopId;
    // Null until a lookup succeeds, and the update then flips nothing.
    std::shared_ptr<TroopData> _troopData;
};
