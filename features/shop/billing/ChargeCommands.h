#pragma once
// The server commands of a store purchase: "google_charge" reports a paid store order, "claim_free_sku" claims
// a free product, "charge_before" asks for a transaction id before a purchase. None is stashed. A granted
// purchase or claim is settled on the player state (SettleChargeInfo) and answered with the result map
// {"originalJson", "signature", "yield": the server's reply, "charge_info": the settlement's ChargeInfo}, which
// the response routing reads.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"
#include "net/records/ChargeInfo.h"

class UserData;

// The settlement of one grant: the reply's rewards granted through the paid channel, the product's purchase
// counted, then the offer that the sku registry names for the product settled. A product the registry does
// not know keeps UnKnow and an empty item id. A reward that cannot be read is logged and granted as none, so
// the grant still counts and settles.
ChargeInfo SettleChargeInfo(int64_t time, UserData& userData, const nlohmann::ordered_json& reply,
                            const std::string& skuId);

class GoogleChargeCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "google_charge";
    using ConsumeHandler = std::function<void(const nlohmann::ordered_json& result)>;
    // Raised with the result map of every grant before it is settled, so that the store consumes the order.
    // Set once by the store purchase manager; kept across the soft reload.
    static inline ConsumeHandler ConsumeEvent;

    // skuId: the product this order credits; each command keeps its own, so orders of different products
    // answered in any order each settle on their own offer.
    GoogleChargeCommand(int64_t time, std::shared_ptr<::Data> data, std::string originalJson, std::string signature,
                        int32_t status, std::string logInfo, std::string skuId);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string originalJson;
    const std::string signature;
    const int32_t status;
    const std::string logInfo;
    const std::string skuId;
};

class ClaimFreeSkuCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "claim_free_sku";
    // The product's row lacks the free-claim flag (or the product table has no row).
    static constexpr int32_t NotFreeCode = 100;
    // The product of the last free claim built.
    static inline std::string _skuId;

    ClaimFreeSkuCommand(int64_t time, std::shared_ptr<::Data> data, std::string skuId);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // The result map with empty "originalJson" and "signature"; nothing is consumed.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    static void ResetStaticFields() { _skuId.clear(); }

    const std::string skuId;
};

// Built only by the command factory, with the product id as the caller's datum.
class ChargeBeforeCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "charge_before";

    ChargeBeforeCommand(int64_t time, std::shared_ptr<::Data> data, std::string sku);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // The default success first; then the fail event with code 0 when the reply has no "transaction_id",
    // else the success event with {"sku", "orderId", "alertType", "alertArgs"}.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string sku;
};

// The catalogue rows of the three commands, the factory row of "charge_before" among them.
void RegisterChargeCommands();
