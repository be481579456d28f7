#pragma once
// "auto_refresh_alliance_task": moves one of the alliance mission's refresh times on at its exact second, by
// change type: 0 the next start by a week, 1 the super tasks by 12 hours, 2 the daily tasks by a day. The
// tasks themselves are renewed by the next refresh reply. Automatic, never sent; nothing without a record.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

class AutoRefreshAllianceMissionTaskCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "auto_refresh_alliance_task";
    static constexpr int64_t NextStartStep = 604800;  // a week
    static constexpr int64_t SuperTaskStep = 43200;   // 12 hours
    static constexpr int64_t DailyTaskStep = 86400;   // a day

    AutoRefreshAllianceMissionTaskCommand(int64_t time, std::shared_ptr<::Data> data, int32_t changeType);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const int32_t ChangeType;
};
