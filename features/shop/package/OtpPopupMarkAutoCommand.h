#pragma once
// "otp_popup_mark": the automatic command that sets or clears the pop-up mark of a held one-time package (the
// mark says a pop-up of it waits in the forced pop-up queue). Never sent; its change information is the
// package id when it sets the mark, none when it clears it.

#include <string>

#include "net/AbstractUserCommand.h"

class OtpPopupMarkAutoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "otp_popup_mark";

    OtpPopupMarkAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId, bool mark);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string PackageId;
    const bool Mark;
};
