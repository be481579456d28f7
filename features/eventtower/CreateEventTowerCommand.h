#pragma once
// "create_event_tower" {"base_id"}: asks the server to create an open event tower for the player. No rule check
// and no local change; the reply's "event_tower" is stored as the player's tower, which ends its pending
// creation, and the success event carries the tower id. Stashed until answered; a failed request leaves the
// tower pending for the rest of the player state.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class CreateEventTowerCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "create_event_tower";

    CreateEventTowerCommand(int64_t time, std::shared_ptr<::Data> data, std::string eventTowerId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string EventTowerId;
};
