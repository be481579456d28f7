#pragma once
// "cpu_popup_mark": the automatic command that sets (mark 1) or clears (mark 0) the pop-up mark of a held choice
// package (the mark says a pop-up of it waits in the forced pop-up queue). Never sent; its change information
// is the package id when it sets the mark, none when it clears it. A package not held is left alone.

#include <cstdint>
#include <string>

#include "net/AbstractUserCommand.h"

class CpuPopupMarkAutoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "cpu_popup_mark";

    CpuPopupMarkAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId, int32_t mark);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string PackageId;
    const int32_t Mark;
};
