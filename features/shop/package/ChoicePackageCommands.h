#pragma once
// The choice package commands the screens send, and the automatic expiry. None has a local rule or is stashed.
// - "check_choice_package_popup" {"package_id"}: the reply counts a self-pop-up of the package and clears its
//   pop-up mark.
// - "check_choice_package_status" {"package_id", "sku_id", "enterance"}: the server's consent to buy the unit
//   of that product; the reply changes nothing and reports the product id.
// - "claim_choice_package_rewards" {"package_id", "index"}: the reply marks the reward collected (removing the
//   package once nothing is left), grants "yield_result" and adds the "heroes" and "troops" once; it reports
//   {"yield", "package_id", "index"}, the shown rewards listing the new units too.
// - "choice_package_expire": never sent; removes the package from the player state.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "features/shop/package/OpenPackageCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/QueryCommand.h"

class ChoicePackagePopupViewCommand : public OpenPackageCommand {
public:
    static constexpr std::string_view WireName = "check_choice_package_popup";

    using OpenPackageCommand::OpenPackageCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }

protected:
    std::string_view RequestKey() const override { return "package_id"; }
    // Counts the pop-up at the command's time.
    void Open(::UserData& user) override;
};

class CheckChoicePackageCommand : public QueryCommand {
public:
    static constexpr std::string_view WireName = "check_choice_package_status";
    // The one entrance the screens send.
    static constexpr const char* PopupEntrance = "popup";

    CheckChoicePackageCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId, std::string skuId,
                              std::string enterance);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string PackageId;
    const std::string SkuId;
    const std::string Enterance;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

class GetChoicePackageRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "claim_choice_package_rewards";

    GetChoicePackageRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId,
                                  std::string index);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string PackageId;
    const std::string Index;  // the reward's index as decimal text
};

class ChoicePackageExpireAutoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "choice_package_expire";

    ChoicePackageExpireAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId)
        : AbstractUserCommand(time, std::move(data)), PackageId(std::move(packageId)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string PackageId;
};
