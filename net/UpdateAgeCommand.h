#pragma once
// "update_age": the player's age in calendar days, issued by the player state's producer once the clock has
// reached AgeUpdateTime. Automatic: applied locally, never sent.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

class UpdateAgeCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "update_age";
    std::optional<std::string> Name() const override { return std::string(WireName); }

    UpdateAgeCommand(int64_t time, std::shared_ptr<::Data> data, int32_t age);

    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // Age becomes the command's age; AgeUpdateTime the next UTC+8 midnight after the command's time, or that
    // time itself when it is a midnight.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const int32_t Age;
};
