#pragma once
// "refresh_arms_race" {"base_id"}: fetches the player's entry of a running arms race. No rule check, no local
// change, not stashed; the reply's "arms_race" replaces or adds the entry of the player's arms-race table under
// its own id. A refused request changes nothing, so the HUD asks again at its next recomputation.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class RefreshArmsRaceCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "refresh_arms_race";

    RefreshArmsRaceCommand(int64_t time, std::shared_ptr<::Data> data, std::string armsRaceId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string ArmsRaceId;
};
