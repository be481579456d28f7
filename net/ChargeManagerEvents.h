#pragma once
// The purchase manager's static events, kept below the screens so that the purchase mask can listen before the
// purchase manager itself exists; the purchase manager raises them under the same names. PurchaseState holds
// the status numbers shared with the native store side.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "gamedata/records/shop/GdsEnumUserAlertType.h"

enum class PurchaseState : int32_t {
    InitializeOk = 1,
    AlreadyInitialized = 2,
    InitializeFailed = 3,
    PurchaseStart = 100,
    Purchasing = 4,
    Purchased = 5,
    PurchaseFail = 6,
    Restore = 7,
    Cancelled = 8,
    Deferred = 9,
    GameServiceFail = 10,
    AlreadyOwned = 11,
    ChargeNotSupported = 12,
    SdkConsumeFail = 13,
    SdkConsumeSuccess = 14,
    QueryDetailsOk = 15,
    QueryDetailsFail = 16,
    NotFoundSkuDetail = 17,
    ChargeNotOpen = 18,
    GameServiceSuccess = 19,
    Forbidden = 19,
};

// The name of a status as logs write it: the first name of its value (19 is "GameServiceSuccess"), or the
// number for a value without a name.
std::string PurchaseStateName(PurchaseState state);

struct ChargeManagerEvents {
    // A purchase or a free claim starts: the wait mask opens.
    static inline Event<> PurchaseMaskAction;
    // The store has no usable record of the product.
    static inline Event<> NoStoreResponseAction;
    // The localised ban message of a purchase refused for a purchase ban; raised just before BanChargeEvent.
    static inline Event<const std::string&> ChargeBanErrorEvent;
    static inline Event<> BanChargeEvent;
    // Purchases are closed.
    static inline Event<> LimitChargeEvent;
    static inline Event<GdsEnumUserAlertType, const std::vector<std::string>&> ShowChargeLimitInfoEvent;
    // Every purchase callback whose status is not Purchased: (status, error code, error info).
    static inline Event<PurchaseState, const std::string&, const std::string&> PurchaseStatusEvent;

    static void ResetStaticFields();
};
