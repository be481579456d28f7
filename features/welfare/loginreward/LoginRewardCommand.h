#pragma once
// "get_login_reward" {"index"}: collects the new player's login reward of one day. Day index i opens at the
// registration time plus i whole days of 86400 seconds. Stashed, so a collection survives a lost connection.
// The rule check refuses a day not open yet (905) or already collected (906); the local change marks the day
// collected at once; the reply adds the new heroes and grants the reward on the free channel.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class LoginRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "get_login_reward";
    static constexpr int64_t DaySeconds = 86400;
    static constexpr int32_t NotOpenYet = 905;
    static constexpr int32_t AlreadyCollected = 906;

    LoginRewardCommand(int64_t time, std::shared_ptr<::Data> data, int32_t index);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return true; }
    int32_t GetResultCode() override;
    // Sets the day to 1; the change information is the whole collection map.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const int32_t Index;
};

// Adds the login reward command to the command catalogue, with its rebuild from a stashed request.
void RegisterLoginRewardCommands();
