#pragma once
// The records exchanged with the native store side; the field names are the JSON keys.

#include <string>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "net/ChargeManagerEvents.h"
#include "net/records/RecordJson.h"

// One store order.
struct ProtocolGooglePurchaseInfo {
    std::string originalJson;  // Base64 of the store's purchase JSON in UTF-8
    std::string signature;     // the store's signature of that JSON
    std::string orderId;
    std::string purchaseToken;
    std::string sku;  // store product id

    // The purchase JSON: originalJson decoded from Base64, read as UTF-8 (a malformed sequence becomes one
    // replacement character). A text that is not Base64 is a FormatException.
    std::string OriginalJsonToStr() const;
    // The purchase JSON as a flat map of texts (a number or flag as its JSON text). Anything but an object
    // is a FormatException.
    OrderedMap<std::string, std::string> OriginalJsonToObject() const;
    // {"original_json": originalJson, "signature": signature}, the fields as they stand.
    OrderedMap<std::string, std::string> GeneralConsumeDic() const;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("originalJson", r.originalJson);
        field("signature", r.signature);
        field("orderId", r.orderId);
        field("purchaseToken", r.purchaseToken);
        field("sku", r.sku);
    }
};

struct ProtocolGoogleProductDetail {
    std::string price;
    std::string title;
    std::string description;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("price", r.price);
        field("title", r.title);
        field("description", r.description);
    }
};

// The answer of a product query: the products' details by store id, and the orders paid but not consumed.
struct ProtocolQueryData {
    PurchaseState status = PurchaseState::QueryDetailsFail;
    std::string errorCode;
    std::string errorMessage;
    OrderedMap<std::string, ProtocolGooglePurchaseInfo> ownedSkus;  // keyed by the native side
    OrderedMap<std::string, ProtocolGoogleProductDetail> details;   // store product id -> details

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("status", r.status);
        field("errorCode", r.errorCode);
        field("errorMessage", r.errorMessage);
        field("ownedSkus", r.ownedSkus);
        field("details", r.details);
    }
};

// The answer of a consumption.
struct ProtocolPurchaseData {
    PurchaseState status = PurchaseState::SdkConsumeFail;
    std::string errorCode;
    std::string errorMessage;
    ProtocolGooglePurchaseInfo purchase;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("status", r.status);
        field("errorCode", r.errorCode);
        field("errorMessage", r.errorMessage);
        field("purchase", r.purchase);
    }
};

// A consumption request.
struct ProductConsumeData {
    std::string sku;
    std::string orderId;
    OrderedMap<std::string, std::string> extraData;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("sku", r.sku);
        field("orderId", r.orderId);
        field("extraData", r.extraData);
    }
};
