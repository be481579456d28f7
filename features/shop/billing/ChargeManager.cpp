/*
 * Sends purchases to the store or the game server and follows each paid order until the store
 * reports it consumed. Purchase checks the request and PurchaseAction starts it; the store answers
 * through the native callbacks registered in Init. Paid orders pass through
 * SubmitPurchaseToGameService into a GoogleChargeCommand, whose reply raises ConsumeEvent, and the
 * purchase is broadcast once consumption is confirmed. These steps share the kept Instance, its
 * skuDetails, the current product _skuId and the marks of submitted orders. Products are queried
 * only after a good init answer, and that query also brings back paid orders not yet consumed.
 */
#include "features/shop/billing/ChargeManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "features/analytics/DataLogUtility.h"
#include "features/shop/billing/ChargeCommands.h"
#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/store/GdsManager.h"
#include "net/LoginManager.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"

namespace {

using Json = nlohmann::ordered_json;

// Gives null both for a product without a row and for a row that holds no object. The pointer is
// borrowed: the dictionary's shared_ptr owns the row, so this pointer does not keep it alive.
const GdsSku* SkuRow(const std::string& skuId) {
    const std::shared_ptr<GdsSku>* row = GdsManager::IdSkuDictionary.get(skuId);
    return row ? row->get() : nullptr;
}

std::vector<std::string> ProductTableIds() {
    std::vector<std::string> ids;
    for (const auto& [sku, row] : GdsManager::IdSkuDictionary) ids.push_back(sku);
    return ids;
}

// The manager that the native callbacks reach: the one kept now, so that a callback registered for an earlier
// manager never reaches a destroyed one.
GoogleChargeManager* CurrentGoogleManager() {
    // The cast gives null when no manager is kept or when it is of another kind, so each callback
    // tests the result and otherwise drops the answer.
    return dynamic_cast<GoogleChargeManager*>(ChargeManager::Instance.get());
}

// The store's channel name in the purchase logs.
constexpr const char* Google = "google";

std::string StoredSku() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetSettings().GetString(ChargeManager::SkuKey) : std::string();
}

// The name of an offer kind, as the purchase analytics write it.
const char* ChargeTypeName(ChargeItemType type) {
    // There is no default case, so a compiler can warn when a new offer kind has no name here. A
    // value outside the enum also ends at "UnKnow".
    switch (type) {
        case ChargeItemType::OneTimePackage:
            return "OneTimePackage";
        case ChargeItemType::StoreItem:
            return "StoreItem";
        case ChargeItemType::Pass:
            return "Pass";
        case ChargeItemType::Toad:
            return "Toad";
        case ChargeItemType::Fund:
            return "Fund";
        case ChargeItemType::ChoicePackage:
            return "ChoicePackage";
        case ChargeItemType::CyclePackage:
            return "CyclePackage";
        case ChargeItemType::BattlePass:
            return "BattlePass";
        case ChargeItemType::AchievementPackage:
            return "AchievementPackage";
        case ChargeItemType::UnKnow:
            break;
    }
    return "UnKnow";
}

std::string TextMember(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The last two initialisers read this->skuId because the parameter has been moved from. Members
// are initialised in the order of their declaration, so skuId must be declared before realSku and
// gdsBase. A product without a table row gets a null gdsBase, which Purchase refuses.
SkuDetail::SkuDetail(std::string skuId, std::string priceStr, std::string name, std::string description)
    : skuId(std::move(skuId)),
      priceStr(std::move(priceStr)),
      name(std::move(name)),
      description(std::move(description)),
      realSku(ChargeManager::GeneralSkuToRealSku(this->skuId)),
      gdsBase(SkuRow(this->skuId)) {}

std::string SkuDetail::GetPriceStr() const {
    return priceStr.empty() ? I18N::GetString("waiting_for_store") : priceStr;
}

// Reads the number out of the store's price text. With a point after the first character, commas
// are dropped: "$1,234.50" gives 1234.5. Without such a point, a comma is either a thousands mark
// or the decimal mark: "¥1,200" gives 1200 and "4,99 €" gives 4.99. A product without a table row
// gives 0 whatever its text says.
float SkuDetail::GetPriceWithoutCurrency() const {
    if (!gdsBase) return 0;
    std::string text = priceStr;
    const auto removeCommas = [&text] { text.erase(std::remove(text.begin(), text.end(), ','), text.end()); };
    const size_t point = text.find('.');
    const size_t comma = text.find(',');
    if (point != std::string::npos && point > 0) {
        removeCommas();
    } else if (comma != std::string::npos && comma > 0) {
        // A comma followed by three digits groups thousands.
        const auto digit = [&text](size_t at) {
            return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
        };
        bool grouping = false;
        // Looks at each comma until one is followed by three digits, as the first need not be: in
        // "12,34,567" the second comma decides, and the price is 1234567. The bounds test in digit
        // covers a comma near the end of the text.
        for (size_t at = text.find(','); at != std::string::npos && !grouping; at = text.find(',', at + 1))
            grouping = digit(at + 1) && digit(at + 2) && digit(at + 3);
        if (grouping)
            removeCommas();
        else
            std::replace(text.begin(), text.end(), ',', '.');
    }
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return !std::isdigit(static_cast<unsigned char>(c)) && c != '.'; }),
               text.end());
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, not just a leading part: "1.2.3" would otherwise pass as
    // 1.2. Such a text, or one without digits, is reported with the original price and counts as
    // 0.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        StartupHooks::ReportError(std::string(FormatException().what()) + " price:" + priceStr,
                                  "SkuDetail.GetPriceWithoutCurrency", LogKind::Exception);
        return 0;
    }
    return value;
}

// Keeps the ASCII letters and nothing else: "US$4.99" gives "US", while "€4.99" gives an empty
// text, since the bytes of the sign fall outside both ranges.
std::string SkuDetail::GetCurrency() const {
    std::string currency;
    for (char c : priceStr)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) currency.push_back(c);
    return currency;
}

// A kept manager takes over the new player id and nothing more: Init does not run again, and its
// product details and init state stay as they are.
void ChargeManager::CreateChargeManager(const std::string& playerId, const std::string&) {
    if (!Instance) {
        Instance = std::make_shared<GoogleChargeManager>(playerId);
        return;
    }
    Instance->id = playerId;
}

SkuDetail ChargeManager::GetSkuDetail(const std::string& skuId) const {
    auto found = skuDetails.find(skuId);
    return found != skuDetails.end() ? found->second : SkuDetail();
}

// With the package com.example.app, "pack1" becomes "com.example.app.pack1". An id that already
// starts with the package is returned unchanged, so converting twice does no harm. An empty
// package matches every id and leaves it as it is.
std::string ChargeManager::GeneralSkuToRealSku(const std::string& generalSku) {
    const std::string package = PlatformAsync::GetPackageName();
    if (generalSku.rfind(package, 0) == 0) return generalSku;
    return package + "." + generalSku;
}

// Turns "com.example.app.pack1" back into "pack1" for the package com.example.app. The test for an
// empty package is needed because the prefix would then be a lone point, and every point in the id
// would be erased.
std::string ChargeManager::RealSkuToGeneralSku(const std::string& realSku) {
    const std::string package = PlatformAsync::GetPackageName();
    if (package.empty() || realSku.find(package) == std::string::npos) return realSku;
    const std::string prefix = package + ".";
    std::string general = realSku;
    // The search goes on from the same index, since the erase has pulled the following text to
    // that place.
    for (size_t at = general.find(prefix); at != std::string::npos; at = general.find(prefix, at))
        general.erase(at, prefix.size());
    return general;
}

void ChargeManager::DoPurchase(const std::string&, const std::string&) {
    throw NotImplementedException("The method or operation is not implemented.");
}

void ChargeManager::Purchase(const std::string& skuId, const std::optional<std::string>& itemId) {
    const std::string channel = PlatformAsync::GetChannel();
    if (auto known = GdsManager::SkuChargeItemTypeDict.find(skuId); known != GdsManager::SkuChargeItemTypeDict.end())
        DataLogUtility::ChargeRequestLog(skuId, ChargeTypeName(known->second.first), itemId.value_or(std::string()));
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t now = UserDataUpdateManager::Time;
    // A free product is claimed from the game server; the store never hears of it.
    if (const GdsSku* row = SkuRow(skuId); row && row->FreeClaim) {
        PurchaseMaskAction.Invoke();
        std::make_shared<ClaimFreeSkuCommand>(now, user, skuId)->Execute();
        return;
    }
    // Init enters each table product with an empty detail. A missing entry therefore means a
    // product outside that list, while an entry without gdsBase, tested next, has had no usable
    // detail from the store yet.
    auto found = skuDetails.find(skuId);
    if (found == skuDetails.end()) {
        NoStoreResponseAction.Invoke();
        DataLogUtility::ChargeLog(channel, skuId, "no_store_response", "request", "");
        return;
    }
    // A product the store has not reported cannot be bought.
    if (!found->second.gdsBase) {
        NoStoreResponseAction.Invoke();
        return;
    }
    // Null means no ban, which also covers a missing player state or ban dictionary. With an end
    // of 1000, a purchase at 1000 goes through, while one at 940 is refused with 60 seconds left.
    // Past the next test banEnd cannot be null, so the text below may dereference it.
    const int64_t* banEnd = user && user->BanDictionary ? user->BanDictionary->get(BanType::BanCharge) : nullptr;
    // A ban without end is stored as 0; a timed one ends at its server timestamp.
    if (!banEnd || (*banEnd != 0 && now >= *banEnd)) {
        PurchaseMaskAction.Invoke();
        PurchaseAction(channel, skuId, found->second);
        return;
    }
    const std::string text =
        *banEnd != 0 ? I18N::GetString("ban_charge_info_1", {Foundation::Utility::SecondsFormat(*banEnd - now, 3)})
                     : I18N::GetString("ban_charge_info_0");
    ChargeBanErrorEvent.Invoke(text);
    BanChargeEvent.Invoke();
    DataLogUtility::ChargeLog(channel, skuId, "ban_charge", "request", "");
}

void ChargeManager::PurchaseAction(const std::string& channel, const std::string& skuId, const SkuDetail& record) {
    // The product id is written and saved before the store is opened, so that StoredSku can still
    // find it after a restart, when an order arrives that names no product.
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->GetSettings().SetString(SkuKey, skuId);
        engine->GetSettings().Save();
    }
    PurchaseCheckOutTriggerEventItem checkOut{std::optional<std::string>(skuId)};
    checkOut.ExtraInfo.insert_or_assign(std::string(ExtraTriggerEventKey::ChargePrice),
                                        record.gdsBase ? record.gdsBase->Price : 0.0f);
    checkOut.ExtraInfo.insert_or_assign(std::string(ExtraTriggerEventKey::ChargeSku), skuId);
    checkOut.ExtraInfo.insert_or_assign(std::string(ExtraTriggerEventKey::ChargeCurrency),
                                        record.gdsBase ? record.gdsBase->Currency : std::string());
    NewMessenger::Broadcast(TriggerEventType::PurchaseCheckOut, checkOut);
    DataLogUtility::ChargeLog(channel, skuId, "0", "request", "");
    DoPurchase(skuId, GeneralSkuToRealSku(skuId));
}

// Raised when an order is consumed, not when it is paid. Revenue and currency come from the table
// row, not from the store's price text; without a row they are 0 and empty.
void ChargeManager::BroadcastPurchase(const std::string& skuId, const SkuDetail& record) {
    PurchaseTriggerEventItem purchase{std::optional<std::string>(skuId)};
    purchase.ExtraInfo.insert_or_assign(std::string(ExtraTriggerEventKey::ChargeSku), skuId);
    purchase.ExtraInfo.insert_or_assign(std::string(ExtraTriggerEventKey::ChargeCurrency),
                                        record.gdsBase ? record.gdsBase->Currency : std::string());
    purchase.ExtraInfo.insert_or_assign(std::string(ExtraTriggerEventKey::ChargeRevenue),
                                        record.gdsBase ? record.gdsBase->Price : 0.0f);
    NewMessenger::Broadcast(TriggerEventType::Purchase, purchase);
}

void ChargeManager::OnConsumed(const std::string& skuId) {
    BroadcastPurchase(skuId, GetSkuDetail(skuId));
    DataLogUtility::ChargeLog("apple", skuId, "0", "consume", "");
}

// The manager itself survives the reset. Its Reset drops just the marks of submitted orders, so
// product details and the init state remain usable.
void ChargeManager::ResetStaticFields() {
    ChargeManagerEvents::ResetStaticFields();
    if (Instance) Instance->Reset();
}

void AndroidChargeManager::InitInJava(const std::string& key) {
    PlatformAsync::CallNative("androidInitPurchase", Json{{"publicKey", key}, {"userId", id}}.dump());
}

void AndroidChargeManager::PurchaseInJava(const std::string& realSku, const std::string& number,
                                          const std::string& extraData) {
    PlatformAsync::CallNative("androidPurchase",
                              Json{{"sku", realSku}, {"number", number}, {"extraData", extraData}}.dump());
}

void AndroidChargeManager::QueryProductDetailsInJava(const std::vector<std::string>& skuList) {
    PlatformAsync::CallNative("androidQueryProducts", Json{{"skuList", skuList}}.dump());
}

void AndroidChargeManager::ConsumeInJava(const ProductConsumeData& param) {
    PlatformAsync::CallNative("androidProductConsume", Json(param).dump());
}

GoogleChargeManager::GoogleChargeManager(std::string playerId) {
    // The id must be set before Init, because InitInJava sends it to the native side.
    id = std::move(playerId);
    Init(ProductTableIds());
    // Every granted charge consumes its order at the store, through the manager kept at that moment.
    GoogleChargeCommand::ConsumeEvent = [](const Json& result) {
        if (GoogleChargeManager* manager = CurrentGoogleManager()) manager->GoogleConsumeEvent(result);
    };
}

void GoogleChargeManager::Init(const std::vector<std::string>& idList) {
    skuDetails.clear();
    // Empty details stand in until the store answers; AndroidProductDetails replaces them under
    // the same general ids.
    for (const std::string& sku : idList) skuDetails.emplace(sku, SkuDetail());
    InitInJava(PublicKey);
    PlatformAsync::RegisterNativeCallback("androidProductDetails", [](const std::string& data) {
        if (GoogleChargeManager* manager = CurrentGoogleManager()) manager->AndroidProductDetails(data);
    });
    PlatformAsync::RegisterNativeCallback("androidProductPurchased", [](const std::string& data) {
        if (GoogleChargeManager* manager = CurrentGoogleManager()) manager->AndroidProductPurchased(data);
    });
    PlatformAsync::RegisterNativeCallback("androidProductConsumed", [](const std::string& data) {
        if (GoogleChargeManager* manager = CurrentGoogleManager()) manager->AndroidProductConsumed(data);
    });
    PlatformAsync::RegisterNativeCallback("androidInitCallback", [](const std::string& data) {
        if (GoogleChargeManager* manager = CurrentGoogleManager()) manager->AndroidInitCallback(data);
    });
}

std::vector<std::string> GoogleChargeManager::StoreIdsOfKnownProducts() const {
    std::vector<std::string> ids;
    for (const auto& [sku, detail] : skuDetails) ids.push_back(GeneralSkuToRealSku(sku));
    return ids;
}

// Submits nothing by itself: the answer to the query lists the owned orders, and
// AndroidProductDetails hands those to the server. Before initialisation it may return quietly,
// because AndroidInitCallback sends a query of its own.
void GoogleChargeManager::CheckAndSubmitPurchasedTransactions() {
    if (!isInited) return;
    std::vector<std::string> ids;
    for (const std::string& sku : ProductTableIds()) ids.push_back(GeneralSkuToRealSku(sku));
    QueryProductDetailsInJava(ids);
}

// After this, an order that the store still lists as owned can go to the server again.
void GoogleChargeManager::Reset() {
    submittedOrders.clear();
    submittedTokens.clear();
}

void GoogleChargeManager::DoPurchase(const std::string& skuId, const std::string& realSku) {
    _skuId = skuId;
    PurchaseInJava(realSku, "1", "");
}

void GoogleChargeManager::QueryProductDetailsInJava(const std::vector<std::string>& skuList) {
    // One query runs at a time; a request made meanwhile is dropped, not queued.
    // AndroidProductDetails clears the flag, so another query has to wait for that callback.
    if (isRequestingDetail) return;
    isRequestingDetail = true;
    AndroidChargeManager::QueryProductDetailsInJava(skuList);
}

void GoogleChargeManager::AndroidInitCallback(const std::string& data) {
    engine::Log::Debug("AndroidInitCallback");
    // With exceptions turned off, broken JSON gives a discarded value that is no object, and the
    // status stays empty.
    const Json parsed = Json::parse(data, nullptr, false);
    std::optional<int32_t> status;
    if (parsed.is_object() && parsed.contains("status")) {
        const Json& value = parsed["status"];
        try {
            // The status may come as text or as an integer. std::stoi throws on text without a
            // leading number and on a number out of range, and the handler below turns both into
            // an empty status.
            status = value.is_string()
                         ? std::stoi(value.get<std::string>())
                         : (value.is_number_integer() ? std::optional<int32_t>(value.get<int32_t>()) : std::nullopt);
        } catch (const std::exception&) {
            status.reset();
        }
    }
    // Either of the two states counts as ready. An empty status compares unequal to both and so
    // ends as an init error.
    if (status != static_cast<int32_t>(PurchaseState::InitializeOk) &&
        status != static_cast<int32_t>(PurchaseState::AlreadyInitialized)) {
        engine::Log::Debug("....ChargeManager init error");
        return;
    }
    isInited = true;
    QueryProductDetailsInJava(StoreIdsOfKnownProducts());
}

void GoogleChargeManager::AndroidProductDetails(const std::string& data) {
    // The owned orders carry their purchase tokens, which stay out of the log.
    engine::Log::Debug("AndroidProductDetails param=" + PlatformAsync::MaskSecrets(data));
    // Cleared before the answer is parsed, so that an unreadable or failed one does not block
    // later queries.
    isRequestingDetail = false;
    ProtocolQueryData answer;
    try {
        record_json::ReadChecked(Json::parse(data), answer);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("AndroidProductDetails: the answer cannot be read (") + error.what() + ")");
        return;
    }
    if (answer.status != PurchaseState::QueryDetailsOk) return;
    // The details are stored under the general id, which is what Purchase looks up. A product that
    // this answer leaves out keeps its earlier entry.
    for (const auto& [storeId, detail] : answer.details) {
        const std::string general = RealSkuToGeneralSku(storeId);
        skuDetails.insert_or_assign(general, SkuDetail(general, detail.price, detail.title, detail.description));
    }
    // Orders paid earlier and never consumed go to the server again.
    for (const auto& [key, order] : answer.ownedSkus) SubmitPurchaseToGameService(order);
}

void GoogleChargeManager::AndroidProductPurchased(const std::string& data) {
    const Json parsed = Json::parse(data, nullptr, false);
    engine::Log::Debug("AndroidProductPurchased");
    const std::optional<int32_t> read = parsed.is_object() && parsed.contains("status")
                                            ? AbstractCommand::ReadReplyStatus(parsed["status"])
                                            : std::nullopt;
    // An answer without a readable status counts as a failed purchase, so the wait ends.
    if (!read) engine::Log::Error("AndroidProductPurchased: the answer has no readable status: " + data);
    const PurchaseState status = read ? static_cast<PurchaseState>(*read) : PurchaseState::PurchaseFail;
    const std::string errorCode = parsed.is_object() ? TextMember(parsed, "errorCode") : std::string();
    const std::string errorMessage = parsed.is_object() ? TextMember(parsed, "errorMessage") : std::string();
    if (status == PurchaseState::Purchased) {
        const auto orders = parsed.find("purchaseOrders");
        if (orders != parsed.end() && orders->is_object() && !orders->empty()) {
            OrderedMap<std::string, ProtocolGooglePurchaseInfo> paid;
            try {
                record_json::ReadChecked(*orders, paid);
            } catch (const std::exception& error) {
                engine::Log::Error(std::string("AndroidProductPurchased: the orders cannot be read (") + error.what() +
                                   ")");
            }
            for (const auto& [key, order] : paid) SubmitPurchaseToGameService(order);
        }
    } else {
        // Raised for answers other than a completed purchase. A paid order goes on through the
        // server command instead, whose own events report the outcome.
        PurchaseStatusEvent.Invoke(status, errorCode, errorMessage);
    }
    // After a submitted order, _skuId is the product of the last order handled in the loop above;
    // otherwise it is still the one set by DoPurchase or an earlier order.
    DataLogUtility::ChargeLog(Google, _skuId, status == PurchaseState::Purchased ? "0" : errorCode, "defray", data);
}

void GoogleChargeManager::SubmitPurchaseToGameService(const ProtocolGooglePurchaseInfo& order) {
    // An order goes to the server at most once between two resets; one without an order id is known by its
    // purchase token.
    if (!order.orderId.empty()) {
        if (submittedOrders.contains(order.orderId)) return;
        submittedOrders[order.orderId] = true;
    } else {
        const std::string& token = order.purchaseToken.empty() ? order.originalJson : order.purchaseToken;
        if (submittedTokens.contains(token)) return;
        submittedTokens[token] = true;
    }
    std::string purchaseJson;
    int32_t purchaseState = 0;
    try {
        purchaseJson = order.OriginalJsonToStr();
        const OrderedMap<std::string, std::string> purchase = order.OriginalJsonToObject();
        // A missing state, or one that is no number, is sent as 0.
        if (const std::string* state = purchase.get("purchaseState"))
            purchaseState = base::TryParseInt32(*state).value_or(0);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("SubmitPurchaseToGameService: the purchase of order ") + order.orderId +
                           " cannot be read (" + error.what() + ")");
        return;
    }
    // The order's own product is credited; the product of the last purchase started only when the order names
    // none, so an order handed over again after a restart settles on its own offer.
    _skuId = order.sku.empty() ? StoredSku() : RealSkuToGeneralSku(order.sku);
    std::make_shared<GoogleChargeCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                          purchaseJson, order.signature, purchaseState, "", _skuId)
        ->Execute();
    DataLogUtility::ChargeLog(Google, _skuId, "0", "send_to_server", Json(order).dump());
}

void GoogleChargeManager::GoogleConsumeEvent(const Json& result) {
    // The order is rebuilt from the two texts that the command put into its result map, as the
    // store's order object does not travel with the command. The other fields keep their defaults.
    ProtocolGooglePurchaseInfo order;
    const auto text = [&result](const char* key) {
        const auto it = result.find(key);
        if (it == result.end() || it->is_null()) return std::string();
        return it->is_string() ? it->get<std::string>() : it->dump();
    };
    order.originalJson = text("originalJson");
    order.signature = text("signature");
    Consume(order);
}

void GoogleChargeManager::Consume(const ProtocolGooglePurchaseInfo& order) {
    ProductConsumeData param;
    param.extraData = order.GeneralConsumeDic();
    ConsumeInJava(param);
}

void GoogleChargeManager::AndroidProductConsumed(const std::string& data) {
    ProtocolPurchaseData answer;
    try {
        record_json::ReadChecked(Json::parse(data), answer);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("AndroidProductConsumed: the answer cannot be read (") + error.what() + ")");
        // An unreadable answer names no product, so the log falls back to _skuId, which a later
        // purchase may have changed. A successful answer is logged below under its own product.
        DataLogUtility::ChargeLog(Google, _skuId, PurchaseStateName(PurchaseState::SdkConsumeFail), "consume", data);
        return;
    }
    if (answer.status != PurchaseState::SdkConsumeSuccess) {
        // The order stays owned at the store and comes back with the next product query.
        DataLogUtility::ChargeLog(Google, _skuId, PurchaseStateName(answer.status), "consume", data);
        return;
    }
    engine::Log::Debug("AndroidProductConsumed" + answer.purchase.sku);
    const std::string general = RealSkuToGeneralSku(answer.purchase.sku);
    BroadcastPurchase(general, GetSkuDetail(general));
    DataLogUtility::ChargeLog(Google, general, "0", "consume", data);
}

void RegisterBilling() {
    StaticResetRegistry::Add("ChargeManager", &ChargeManager::ResetStaticFields);
    StaticResetRegistry::Add("ClaimFreeSkuCommand", &ClaimFreeSkuCommand::ResetStaticFields);
    RegisterChargeCommands();
    // The manager must exist before it is asked to check, and CreateChargeManager leaves Instance
    // set in either case. On a later login the kept manager, once initialised, queries the store
    // again and so picks up orders that were paid but not consumed.
    LoginManager::Hooks::CreateChargeManager = [](const std::string& playerId) {
        ChargeManager::CreateChargeManager(playerId, std::string());
        ChargeManager::Instance->CheckAndSubmitPurchasedTransactions();
    };
}
