#pragma once
// Orders as the native store stand-in reports them, for the tests that run a store purchase to its grant: the
// store product id of a product, the purchase JSON of an order and the order records of a purchase callback.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Base64.h"

namespace store_orders {

using Json = nlohmann::ordered_json;

constexpr const char* Package = "pawnline.test";

inline std::string StoreId(const std::string& sku) { return std::string(Package) + "." + sku; }

// The store's purchase JSON of an order.
inline std::string PurchaseJson(const std::string& orderId, const std::string& sku, int32_t state) {
    return Json{{"orderId", orderId},
                {"productId", StoreId(sku)},
                {"purchaseState", state},
                {"purchaseToken", "tok-" + orderId}}
        .dump();
}
inline Json Order(const std::string& orderId, const std::string& sku, int32_t state = 0) {
    const std::string text = PurchaseJson(orderId, sku, state);
    return Json{{"originalJson", ToBase64(std::vector<uint8_t>(text.begin(), text.end()))},
                {"signature", "sig-" + orderId},
                {"orderId", orderId},
                {"purchaseToken", "tok-" + orderId},
                {"sku", StoreId(sku)}};
}
inline Json Orders(const std::vector<Json>& orders) {
    Json map = Json::object();
    for (const Json& order : orders) map["order" + std::to_string(map.size())] = order;
    return map;
}

}  // namespace store_orders
