#pragma once
// "challenge_event_finish": drops the challenge events whose view window has passed, all in one command.
// Automatic: applied locally, never sent.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"

class ChallengeEventFinishAutoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "challenge_event_finish";

    ChallengeEventFinishAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> ids);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // Removes every listed event still held; no change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::vector<std::string> Ids;
};
