#include "features/shop/billing/ChargeManager.h"

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "net/LoginManager.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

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
GoogleChargeManager* CurrentGoogleManager() { return dynamic_cast<GoogleChargeManager*>(ChargeManager::Instance.get()); }

}  // namespace

SkuDetail::SkuDetail(std::string skuId, std::string priceStr, std::string name, std::string description)
    : skuId(std::move(skuId)),
      priceStr(std::move(priceStr)),
      name(std::move(name)),
      description(std::move(description)),
      realSku(ChargeManager::GeneralSkuToRealSku(this->skuId)),
      gdsBase(SkuRow(this->skuId)) {}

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

std::string ChargeManager::GeneralSkuToRealSku(const std::string& generalSku) {
    const std::string package = PlatformAsync::GetPackageName();
    if (generalSku.rfind(package, 0) == 0) return generalSku;
    return package + "." + generalSku;
}

std::string ChargeManager::RealSkuToGeneralSku(const std::string& realSku) {
    const std::string package = PlatformAsync::GetPackageName();
    if (package.empty() || realSku.find(package) == std::string::npos) return realSku;
    const std::string prefix = package + ".";
    std::string general = realSku;
    for (size_t at = general.find(prefix); at != std::string::npos; at = general.find(prefix, at))
        general.erase(at, prefix.size());
    return general;
}

void ChargeManager::DoPurchase(const std::string&, const std::string&) {
    throw NotImplementedException("The method or operation is not implemented.");
}

void ChargeManager::Purchase(const std::string& skuId, const std::optional<std::string>&) {
    const std::string channel = PlatformAsync::GetChannel();
    auto found = skuDetails.find(skuId);
    // A product the store has not reported cannot be bought.
    if (found == skuDetails.end() || !found->second.gdsBase) {
        NoStoreResponseAction.Invoke();
        return;
    }
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t now = UserDataUpdateManager::Time;
    const int64_t* banEnd =
        user && user->BanDictionary ? user->BanDictionary->get(BanType::BanCharge) : nullptr;
    // A ban without end is stored as 0; a timed one ends at its server timestamp.
    if (!banEnd || (*banEnd != 0 && now >= *banEnd)) {
        PurchaseMaskAction.Invoke();
        PurchaseAction(channel, skuId, found->second);
        return;
    }
    const std::string text = *banEnd != 0 ? I18N::GetString("ban_charge_info_1",
                                                            {Foundation::Utility::SecondsFormat(*banEnd - now, 3)})
                                          : I18N::GetString("ban_charge_info_0");
    ChargeBanErrorEvent.Invoke(text);
    BanChargeEvent.Invoke();
}

void ChargeManager::PurchaseAction(const std::string&, const std::string& skuId, const SkuDetail&) {
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->GetSettings().SetString(SkuKey, skuId);
        engine->GetSettings().Save();
    }
    DoPurchase(skuId, GeneralSkuToRealSku(skuId));
}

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

GoogleChargeManager::GoogleChargeManager(std::string playerId) {
    id = std::move(playerId);
    Init(ProductTableIds());
}

void GoogleChargeManager::Init(const std::vector<std::string>& idList) {
    skuDetails.clear();
    for (const std::string& sku : idList) skuDetails.emplace(sku, SkuDetail());
    InitInJava(PublicKey);
    PlatformAsync::RegisterNativeCallback("androidProductDetails", [](const std::string& data) {
        if (GoogleChargeManager* manager = CurrentGoogleManager()) manager->AndroidProductDetails(data);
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

void GoogleChargeManager::CheckAndSubmitPurchasedTransactions() {
    if (!isInited) return;
    std::vector<std::string> ids;
    for (const std::string& sku : ProductTableIds()) ids.push_back(GeneralSkuToRealSku(sku));
    QueryProductDetailsInJava(ids);
}

void GoogleChargeManager::Reset() { submittedOrders.clear(); }

void GoogleChargeManager::DoPurchase(const std::string& skuId, const std::string& realSku) {
    _skuId = skuId;
    PurchaseInJava(realSku, "1", "");
}

void GoogleChargeManager::QueryProductDetailsInJava(const std::vector<std::string>& skuList) {
    if (isRequestingDetail) return;
    isRequestingDetail = true;
    AndroidChargeManager::QueryProductDetailsInJava(skuList);
}

void GoogleChargeManager::AndroidInitCallback(const std::string& data) {
    engine::Log::Debug("AndroidInitCallback");
    const Json parsed = Json::parse(data, nullptr, false);
    std::optional<int32_t> status;
    if (parsed.is_object() && parsed.contains("status")) {
        const Json& value = parsed["status"];
        try {
            status = value.is_string() ? std::stoi(value.get<std::string>())
                                       : (value.is_number_integer() ? std::optional<int32_t>(value.get<int32_t>())
                                                                    : std::nullopt);
        } catch (const std::exception&) {
            status.reset();
        }
    }
    if (status != static_cast<int32_t>(PurchaseState::InitializeOk) &&
        status != static_cast<int32_t>(PurchaseState::AlreadyInitialized)) {
        engine::Log::Debug("....ChargeManager init error");
        return;
    }
    isInited = true;
    QueryProductDetailsInJava(StoreIdsOfKnownProducts());
}

void GoogleChargeManager::AndroidProductDetails(const std::string& data) {
    engine::Log::Debug("AndroidProductDetails param=" + data);
    isRequestingDetail = false;
    const Json parsed = Json::parse(data, nullptr, false);
    if (!parsed.is_object()) return;
    const auto status = parsed.find("status");
    if (status == parsed.end() || !status->is_number_integer() ||
        status->get<int32_t>() != static_cast<int32_t>(PurchaseState::QueryDetailsOk))
        return;
    const auto details = parsed.find("details");
    if (details == parsed.end() || !details->is_object()) return;
    const auto text = [](const Json& record, const char* key) {
        auto it = record.find(key);
        return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    for (const auto& [storeId, detail] : details->items()) {
        if (!detail.is_object()) continue;
        const std::string general = RealSkuToGeneralSku(storeId);
        skuDetails.insert_or_assign(general,
                                    SkuDetail(general, text(detail, "price"), text(detail, "title"),
                                              text(detail, "description")));
    }
}

void RegisterBilling() {
    StaticResetRegistry::Add("ChargeManager", &ChargeManager::ResetStaticFields);
    LoginManager::Hooks::CreateChargeManager = [](const std::string& playerId) {
        ChargeManager::CreateChargeManager(playerId, std::string());
        ChargeManager::Instance->CheckAndSubmitPurchasedTransactions();
    };
}
