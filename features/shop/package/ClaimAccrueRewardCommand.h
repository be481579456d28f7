#pragma once
// "claim_accrue_reward": collects the rewards of a cumulative-recharge goal, sent as {"id", "index", "is_all"}
// and stashed until answered. A reply with a body grants its rewards in the free channel, marks the steps
// collected (every step with is_all, else the step of the index) and hands the full reward on.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class ClaimAccrueRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "claim_accrue_reward";

    ClaimAccrueRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string id, int32_t index, bool isAll);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string Id;
    const int32_t Index;
    const bool IsAll;
};

// Its catalogue row: rebuilt from a stashed request's "id", "index" and "is_all".
void RegisterAccrueRewardCommands();
