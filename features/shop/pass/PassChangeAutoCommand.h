#pragma once
// "pass_change": the automatic command raised when a pass starts, ends or gets more time, so that the pass
// listeners refresh. It changes nothing and is never sent.

#include <string_view>

#include "net/AbstractUserCommand.h"

class PassChangeAutoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "pass_change";
    std::optional<std::string> Name() const override { return std::string(WireName); }

    PassChangeAutoCommand(int64_t time, std::shared_ptr<::Data> data) : AbstractUserCommand(time, std::move(data)) {}

    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
};
