#pragma once
// "collect_pass_reward": collects the daily reward of a running pass, sent as {"pass_id"} and stashed until
// answered. Refused with 100 unless the reward of the current interval is still to collect. Locally the collect
// time moves one interval past the command's time, so the reward shows as taken until the reply's
// "changed_pass" gives the server's time. The reply grants the reward in the free channel and hands the whole
// reply to the success event.

#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class PassData;

class CollectPassRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "collect_pass_reward";
    // Nothing to collect in this interval (or no such pass).
    static constexpr int32_t NothingToCollect = 100;

    CollectPassRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string passId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // The reply is read in full before anything changes: an unreadable reward or "changed_pass" refuses it.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string PassId;

private:
    PassData* Pass();
};
