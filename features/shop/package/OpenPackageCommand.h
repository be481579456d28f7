#pragma once
// The commands that ask the server whether a package may open for the player, sent with the package id under
// the command's request key. No rule or change of their own before the reply; an accepting reply opens the
// package at the command's time and raises the success event with the package id. Not kept in the stash.

#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class UserData;

class OpenPackageCommand : public AbstractUserCommand {
public:
    OpenPackageCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId);

    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string PackageId;

protected:
    virtual std::string_view RequestKey() const = 0;
    // Opens the package in the player state.
    virtual void Open(::UserData& user) = 0;
};
