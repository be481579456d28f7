#pragma once
// The store purchase manager: every offer sold for real money goes through it. It keeps what the store
// reported about each product, refuses a purchase that cannot start (a product the store has not reported,
// a charge ban) and starts the store purchase through the native helper. Its static events are the ones the
// purchase wait mask listens to, kept in ChargeManagerEvents so that the mask needs nothing of this layer.
//
// A product has two ids: the general id (sku) of the design data and the game server, and the store id, the
// application's package name, a point and the general id, used only in the native store calls.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/StringHash.h"
#include "features/shop/billing/ChargeProtocol.h"
#include "net/ChargeManagerEvents.h"

class GdsSku;

// What the client knows of one product; an empty record stands for a product the store has not reported.
struct SkuDetail {
    SkuDetail() = default;
    // A store report of the product: the store id and the product table's row are filled in.
    SkuDetail(std::string skuId, std::string priceStr, std::string name, std::string description);

    // The store's price text, or the localised "waiting_for_store" while the store has not reported one.
    std::string GetPriceStr() const;
    // The number in the price text, read with the point as decimal separator whatever the device's locale: a
    // point after the first character makes every comma a grouping one; otherwise a comma followed by three
    // digits is a grouping comma and any other a decimal one. 0 without a design row; a text that still does
    // not parse goes to the analytics error hook and gives 0.
    float GetPriceWithoutCurrency() const;
    // The Latin letters of the price text.
    std::string GetCurrency() const;

    std::string skuId;
    std::string priceStr;
    std::string name;
    std::string description;
    std::string realSku;
    const GdsSku* gdsBase = nullptr;
};

class ChargeManager {
public:
    // The device setting that keeps the product of the last purchase started.
    static constexpr const char* SkuKey = "Sku";

    // The purchase mask's events, under the manager's names.
    static inline auto& PurchaseStatusEvent = ChargeManagerEvents::PurchaseStatusEvent;
    static inline auto& ShowChargeLimitInfoEvent = ChargeManagerEvents::ShowChargeLimitInfoEvent;
    static inline auto& PurchaseMaskAction = ChargeManagerEvents::PurchaseMaskAction;
    static inline auto& NoStoreResponseAction = ChargeManagerEvents::NoStoreResponseAction;
    static inline auto& BanChargeEvent = ChargeManagerEvents::BanChargeEvent;
    static inline auto& LimitChargeEvent = ChargeManagerEvents::LimitChargeEvent;
    static inline auto& ChargeBanErrorEvent = ChargeManagerEvents::ChargeBanErrorEvent;

    // The one manager of the process; kept across the soft reload.
    static inline std::shared_ptr<ChargeManager> Instance;

    // The logged-in player's id.
    std::string id;
    StringMap<SkuDetail> skuDetails;

    virtual ~ChargeManager() = default;

    // Builds the manager for the player on first call; later calls only take the new id.
    static void CreateChargeManager(const std::string& playerId, const std::string& types);

    // Starts buying the product; itemId names the offer inside its feature (or none). Outcomes arrive as the
    // static events and, once paid, as server commands.
    void Purchase(const std::string& skuId, const std::optional<std::string>& itemId);
    // The kept record, or an empty one.
    SkuDetail GetSkuDetail(const std::string& skuId) const;

    static std::string GeneralSkuToRealSku(const std::string& generalSku);
    static std::string RealSkuToGeneralSku(const std::string& realSku);

    virtual void CheckAndSubmitPurchasedTransactions() {}
    virtual void Reset() {}
    // The store call of a purchase; the base has no store and throws NotImplementedException.
    virtual void DoPurchase(const std::string& skuId, const std::string& realSku);
    // A store that reports consumption by product id: the "purchase" trigger and the "consume" log.
    virtual void OnConsumed(const std::string& skuId);

    // Clears the events and resets the kept manager.
    static void ResetStaticFields();

protected:
    // Stores the product as the last purchase started, announces the checkout and calls the store.
    void PurchaseAction(const std::string& channel, const std::string& skuId, const SkuDetail& record);
    // The "purchase" trigger of a consumed product, with its currency and price (empty and 0 without a design
    // row).
    static void BroadcastPurchase(const std::string& skuId, const SkuDetail& record);
};

// The Android store through the native helper's string calls.
class AndroidChargeManager : public ChargeManager {
public:
    void InitInJava(const std::string& key);
    void PurchaseInJava(const std::string& realSku, const std::string& number, const std::string& extraData);
    virtual void QueryProductDetailsInJava(const std::vector<std::string>& skuList);
    void ConsumeInJava(const ProductConsumeData& param);
};

class GoogleChargeManager : public AndroidChargeManager {
public:
    // The store's public key handed to the native side at start; a setting of the build, empty by default.
    static inline std::string PublicKey;

    explicit GoogleChargeManager(std::string playerId);

    // Empty records for the products, the store's initialisation and the native callbacks.
    void Init(const std::vector<std::string>& idList);
    void CheckAndSubmitPurchasedTransactions() override;
    void Reset() override;
    void DoPurchase(const std::string& skuId, const std::string& realSku) override;
    void QueryProductDetailsInJava(const std::vector<std::string>& skuList) override;

    // Native callbacks.
    void AndroidInitCallback(const std::string& data);
    void AndroidProductDetails(const std::string& data);
    void AndroidProductPurchased(const std::string& data);
    void AndroidProductConsumed(const std::string& data);

    // Hands a paid order to the game server, at most once between two resets.
    void SubmitPurchaseToGameService(const ProtocolGooglePurchaseInfo& order);
    // A granted charge: its order is consumed at the store.
    void GoogleConsumeEvent(const nlohmann::ordered_json& result);
    void Consume(const ProtocolGooglePurchaseInfo& order);

    bool IsInited() const { return isInited; }
    const std::string& CurrentSkuId() const { return _skuId; }

private:
    std::vector<std::string> StoreIdsOfKnownProducts() const;

    std::string _skuId;
    bool isInited = false;
    // Orders handed to the server since the manager was built or reset, by order id.
    std::unordered_map<std::string, bool> submittedOrders;
    // Orders without an order id, by purchase token (or, without one, by their purchase JSON).
    std::unordered_map<std::string, bool> submittedTokens;
    bool isRequestingDetail = false;
};

// The manager's static reset and the login step's hook that builds it.
void RegisterBilling();
