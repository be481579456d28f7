#pragma once
// "unlock_stage": automatic; the stage fight end runs it when a won fight adds a new campaign or history stage
// record, so that the listeners learn a new stage was passed. Never checked, sent or stashed; no change.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class PvePassLatestStageCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "unlock_stage";

    PvePassLatestStageCommand(int64_t time, std::shared_ptr<::Data> data)
        : AbstractUserCommand(time, std::move(data)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
};
