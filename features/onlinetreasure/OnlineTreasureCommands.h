#pragma once
// The online-time treasure's commands: fetching a treasure's state and claiming one of its rewards. Neither is
// stashed nor checks anything locally.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

// "show_online_treasure" {"id"}: the reply's "online_treasure" replaces the player's record under its own id;
// the success data is that record.
class ShowOnlineTreasureCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "show_online_treasure";

    ShowOnlineTreasureCommand(int64_t time, std::shared_ptr<::Data> data, std::string id);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string Id;
};

// "claim_online_reward" {"id", "index"}: the reward is marked claimed; a treasure that does not accumulate
// restarts its count at the reply's "server_time". The reply's items are granted on the free channel, its
// "heroes" and "troops" added as records and shown as one item each; the success data is that result.
class ClaimOnlineRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "claim_online_reward";

    ClaimOnlineRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string id, int32_t index);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    nlohmann::ordered_json RequestData() const override;
    // The reply is read in full before anything changes, so a broken one leaves the treasure as it was.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string Id;
    const int32_t Index;
};
