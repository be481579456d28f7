#pragma once
// "check_show_otp": asks the server whether a one-time package may open for the player, sent as {"otp_id"}.
// No rule or change of its own before the reply; an accepting reply opens the package at the command's time.
// Not kept in the stash.

#include <string>

#include "net/AbstractUserCommand.h"

class OpenOneTimePackageCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "check_show_otp";

    OpenOneTimePackageCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    // Opens the package, then raises the success event with the package id.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string PackageId;
};
