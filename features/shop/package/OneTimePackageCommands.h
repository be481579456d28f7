#pragma once
// The one-time package commands besides the opening and the automatic mark and sell-out. None of the sent ones
// changes anything before its reply.
// - "check_otp_popup" {"otp_id"}: the reply counts a self-pop-up of the package and clears its pop-up mark.
// - "check_package_status" {"package_id", "sku_id", "enterance"}: the server's consent to buy one product of the
//   package; the reply changes nothing and reports the product id. The package of the check last sent is kept
//   for the refusal's handler, which the reply does not tell.
// - "buy_otp_item" {"package_id", "gem_deal_id", "enterance"}: buys a gem deal of the package, stashed until
//   answered. Refused locally without a gem deal, else by its price; the reply takes one purchase, pays the price
//   (what the player still holds of it when it was spent meanwhile) and grants the rewards.
// - "otp_expire": never sent; drops an ended package from the player state.
// - "push_one_time_package": the server opens a package it judges itself; the pushed record replaces any held
//   one of that id.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "features/shop/package/OpenPackageCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/QueryCommand.h"
#include "player/records/OfferRecords.h"

class Cost;

class OneTimePackagePopupViewCommand : public OpenPackageCommand {
public:
    static constexpr std::string_view WireName = "check_otp_popup";

    using OpenPackageCommand::OpenPackageCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }

protected:
    std::string_view RequestKey() const override { return "otp_id"; }
    // Counts the pop-up at the command's time.
    void Open(::UserData& user) override;
};

class OtpChargeCheckCommand : public QueryCommand {
public:
    static constexpr std::string_view WireName = "check_package_status";
    // The entrances: the pop-up opened from the package's HUD entry, or any other way.
    static constexpr const char* ClickEntrance = "click";
    static constexpr const char* PopupEntrance = "popup";

    OtpChargeCheckCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId, std::string skuId,
                          std::string enterance);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string PackageId;
    const std::string SkuId;
    const std::string Enterance;

    // The package of the check last built (one check is out at a time); each check overwrites it.
    static inline std::string InFlightPackageId;
    static void ResetStaticFields() { InFlightPackageId.clear(); }

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

class BuyOtpItemCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "buy_otp_item";
    // No gem deal named, or one the tables lack.
    static constexpr int32_t NoGemDeal = 100;

    // Takes the deal's price now.
    BuyOtpItemCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId, std::string gemDealId,
                      std::string enterance);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // Reports {"yield", "package_id", "gem_deal_id"}. A reply whose rewards do not read changes nothing.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string PackageId;
    const std::string GemDealId;
    const std::string Enterance;

private:
    std::shared_ptr<Cost> _price;
};

class OneTimePackageExpireAutoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "otp_expire";

    OneTimePackageExpireAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId)
        : AbstractUserCommand(time, std::move(data)), PackageId(std::move(packageId)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string PackageId;
};

class PushOneTimePackageCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_one_time_package";

    // None for a push whose "package" did not read: it changes nothing.
    PushOneTimePackageCommand(int64_t time, std::shared_ptr<::Data> data, std::optional<::OneTimePackage> package)
        : AbstractUserCommand(time, std::move(data)), Package(std::move(package)) {}
    // From the push object: its "package" entry, logged and left none when missing or unreadable.
    static std::shared_ptr<PushOneTimePackageCommand> FromPush(int64_t time, std::shared_ptr<::Data> data,
                                                               const nlohmann::ordered_json& push);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // The change information is the package id.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::optional<::OneTimePackage> Package;
};
