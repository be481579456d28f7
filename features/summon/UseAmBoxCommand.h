#pragma once
// "open_summon_loot": opens the boxes that a pool's accumulation box has filled, as many as the collected pulls
// fill and the cycle still allows, at once; the reply grants the rewards and adds the new heroes and troops.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class UseAmBoxCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "open_summon_loot";

    UseAmBoxCommand(int64_t time, std::shared_ptr<::Data> data, std::string boxId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    // The change information is the player's box map.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // The success event carries the reward result, the new units appended for the display.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    std::string _boxId;
};
