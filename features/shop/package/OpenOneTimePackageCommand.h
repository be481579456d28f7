#pragma once
// "check_show_otp": asks the server whether a one-time package may open for the player, sent as {"otp_id"}.

#include "features/shop/package/OpenPackageCommand.h"

class OpenOneTimePackageCommand : public OpenPackageCommand {
public:
    static constexpr std::string_view WireName = "check_show_otp";

    using OpenPackageCommand::OpenPackageCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }

protected:
    std::string_view RequestKey() const override { return "otp_id"; }
    void Open(::UserData& user) override;
};
