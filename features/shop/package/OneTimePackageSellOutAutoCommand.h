#pragma once
// "otp_sell_out": the automatic command that closes a one-time package with nothing left to buy. It drops
// the held package and counts one more sell-out of it. Never sent; its change information is the package id.

#include <string>

#include "net/AbstractUserCommand.h"

class OneTimePackageSellOutAutoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "otp_sell_out";
    std::optional<std::string> Name() const override { return std::string(WireName); }

    OneTimePackageSellOutAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId);

    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string PackageId;
};
