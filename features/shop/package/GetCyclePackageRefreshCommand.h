#pragma once
// "refresh_cycle_package": asks the server to refresh the purchases of one cycle type, sent as
// {"cycle_type"}. Its local change moves the type's refresh time an hour ahead, so the once-a-second check
// does not ask again while the reply is out; the reply's "refresh_time" resets the type's purchases and
// becomes its next refresh. Not kept in the stash.

#include <string>

#include "net/AbstractUserCommand.h"

class GetCyclePackageRefreshCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "refresh_cycle_package";
    // Seconds before the type is asked for again when no reply comes.
    static constexpr int64_t RetryDelay = 3600;

    GetCyclePackageRefreshCommand(int64_t time, std::shared_ptr<::Data> data, std::string cycleType);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // A reply without a numeric "refresh_time" is reported as unreadable and changes nothing.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string CycleType;
};
