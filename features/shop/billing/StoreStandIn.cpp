/*
 * Scripts the native helper with four answers, one for each store call, so that a purchase can run
 * from initialisation to consumption without a device. Each answer reads its JSON argument
 * leniently, builds a reply and sends it as a message under the name of the matching native
 * callback; the call itself returns an empty string. The only state is the order counter shared by
 * the purchases. Product data comes from the design table, so the table must be loaded before a
 * query for its products to be reported.
 */
#include "features/shop/billing/StoreStandIn.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/shop/billing/ChargeManager.h"
#include "foundation/Base64.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChargeManagerEvents.h"
#include "platform/native/AndroidHelper.h"

namespace {

using Json = nlohmann::ordered_json;
using Argument = std::optional<std::string>;
using platform::AndroidHelper;

// The messages carry a state as its number, so the values of PurchaseState are part of the message
// format.
int32_t Status(PurchaseState state) { return static_cast<int32_t>(state); }

// The call's argument as a JSON object; anything else reads as an empty one.
Json ArgumentObject(const Argument& argument) {
    // A missing argument is parsed as empty text, which gives a discarded value and so an empty
    // object; callers can look up keys without checking first.
    Json parsed = Json::parse(argument.value_or(""), nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

std::string TextAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Base64(const std::string& text) { return ToBase64(std::vector<uint8_t>(text.begin(), text.end())); }

std::string FromBase64Text(const std::string& text) {
    // A text that is not Base64 gives an empty string here, which then fails to parse as JSON and
    // ends as an empty store id.
    try {
        const std::vector<uint8_t> bytes = FromBase64(text);
        return std::string(bytes.begin(), bytes.end());
    } catch (const std::exception&) {
        return {};
    }
}

// The reported products: every queried store id whose product the table holds.
Json Details(const Json& query) {
    Json details = Json::object();
    const auto list = query.find("skuList");
    if (list == query.end() || !list->is_array()) return details;
    for (const Json& id : *list) {
        if (!id.is_string()) continue;
        const std::string storeId = id.get<std::string>();
        const std::shared_ptr<GdsSku>* row =
            GdsManager::IdSkuDictionary.get(ChargeManager::RealSkuToGeneralSku(storeId));
        // The lookup gives a null pointer for an unknown product, and the row it points to may be
        // null too; either way the product is left out of the answer instead of being reported
        // without a price.
        if (!row || !*row) continue;
        details[storeId] =
            Json{{"price", (*row)->GetPriceWithCurrency()}, {"title", (*row)->Name}, {"description", ""}};
    }
    return details;
}

Json PaidOrder(const std::string& storeId, int32_t number) {
    const std::string orderId = "standin-" + std::to_string(number);
    const std::string token = "standin-token-" + std::to_string(number);
    // The ids stand both inside the encoded purchase JSON and beside it in the order. The JSON is
    // encoded as a whole, because originalJson is Base64 in the order record.
    const std::string purchase =
        Json{{"orderId", orderId}, {"productId", storeId}, {"purchaseState", 0}, {"purchaseToken", token}}.dump();
    return Json{{"originalJson", Base64(purchase)},
                {"signature", StoreStandIn::Signature},
                {"orderId", orderId},
                {"purchaseToken", token},
                {"sku", storeId}};
}

// The store id of the order a consumption names, from its purchase JSON.
std::string ConsumedStoreId(const Json& consume) {
    const auto extra = consume.find("extraData");
    if (extra == consume.end() || !extra->is_object()) return {};
    // The order's own fields are not used: the product is read back from the JSON that PaidOrder
    // encoded, under the key that GeneralConsumeDic writes.
    const Json purchase = Json::parse(FromBase64Text(TextAt(*extra, "original_json")), nullptr, false);
    return purchase.is_object() ? TextAt(purchase, "productId") : std::string();
}

}  // namespace

void StoreStandIn::Install() {
    AndroidHelper::SetAnswer("androidInitPurchase", [](const Argument&) {
        AndroidHelper::Send("androidInitCallback", Json{{"status", Status(PurchaseState::InitializeOk)}}.dump());
        return std::string();
    });
    AndroidHelper::SetAnswer("androidQueryProducts", [](const Argument& argument) {
        AndroidHelper::Send("androidProductDetails", Json{{"status", Status(PurchaseState::QueryDetailsOk)},
                                                          {"errorCode", ""},
                                                          {"errorMessage", ""},
                                                          {"ownedSkus", Json::object()},
                                                          {"details", Details(ArgumentObject(argument))}}
                                                         .dump());
        return std::string();
    });
    // The counter is shared with the lambda because that outlives this call. It is incremented
    // before use, so the first order is "standin-1".
    auto orders = std::make_shared<int32_t>(0);
    AndroidHelper::SetAnswer("androidPurchase", [orders](const Argument& argument) {
        const std::string storeId = TextAt(ArgumentObject(argument), "sku");
        const Json paid{{"order0", PaidOrder(storeId, ++*orders)}};
        AndroidHelper::Send("androidProductPurchased", Json{{"status", Status(PurchaseState::Purchased)},
                                                            {"errorCode", ""},
                                                            {"errorMessage", ""},
                                                            {"purchaseOrders", paid}}
                                                           .dump());
        return std::string();
    });
    AndroidHelper::SetAnswer("androidProductConsume", [](const Argument& argument) {
        // An unreadable request gives an empty store id, yet the consumption is still answered as
        // a success.
        const std::string storeId = ConsumedStoreId(ArgumentObject(argument));
        AndroidHelper::Send("androidProductConsumed", Json{{"status", Status(PurchaseState::SdkConsumeSuccess)},
                                                           {"errorCode", ""},
                                                           {"errorMessage", ""},
                                                           {"purchase", Json{{"sku", storeId}}}}
                                                          .dump());
        return std::string();
    });
}
