#pragma once
// "check_cycle_package" {"id"}: asks the server's consent to buy a cycle package. Refused locally with 2001 when
// the package cannot be bought now; the reply changes nothing and reports the package id. Not stashed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class CheckCyclePackageCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "check_cycle_package";
    static constexpr int32_t CannotCharge = 2001;

    CheckCyclePackageCommand(int64_t time, std::shared_ptr<::Data> data, std::string id)
        : AbstractUserCommand(time, std::move(data)), Id(std::move(id)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string Id;
};
