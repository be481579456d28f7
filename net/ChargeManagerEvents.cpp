/*
 * Turns purchase states into log text and empties the shared purchase events.
 */
#include "net/ChargeManagerEvents.h"

// There is no default case, so a number without an enumerator, such as 42 cast from outside,
// leaves the switch and comes back as "42". Forbidden cannot have a case of its own: it shares the
// value 19 with GameServiceSuccess, and duplicate case values do not compile.
std::string PurchaseStateName(PurchaseState state) {
    switch (state) {
        case PurchaseState::InitializeOk: return "InitializeOk";
        case PurchaseState::AlreadyInitialized: return "AlreadyInitialized";
        case PurchaseState::InitializeFailed: return "InitializeFailed";
        case PurchaseState::PurchaseStart: return "PurchaseStart";
        case PurchaseState::Purchasing: return "Purchasing";
        case PurchaseState::Purchased: return "Purchased";
        case PurchaseState::PurchaseFail: return "PurchaseFail";
        case PurchaseState::Restore: return "Restore";
        case PurchaseState::Cancelled: return "Cancelled";
        case PurchaseState::Deferred: return "Deferred";
        case PurchaseState::GameServiceFail: return "GameServiceFail";
        case PurchaseState::AlreadyOwned: return "AlreadyOwned";
        case PurchaseState::ChargeNotSupported: return "ChargeNotSupported";
        case PurchaseState::SdkConsumeFail: return "SdkConsumeFail";
        case PurchaseState::SdkConsumeSuccess: return "SdkConsumeSuccess";
        case PurchaseState::QueryDetailsOk: return "QueryDetailsOk";
        case PurchaseState::QueryDetailsFail: return "QueryDetailsFail";
        case PurchaseState::NotFoundSkuDetail: return "NotFoundSkuDetail";
        case PurchaseState::ChargeNotOpen: return "ChargeNotOpen";
        case PurchaseState::GameServiceSuccess: return "GameServiceSuccess";
    }
    return std::to_string(static_cast<int32_t>(state));
}

// The events are static and outlive any screen or manager, so they have to be emptied explicitly.
// All seven are cleared here; an event added to the struct needs its own line.
void ChargeManagerEvents::ResetStaticFields() {
    PurchaseMaskAction.Clear();
    NoStoreResponseAction.Clear();
    ChargeBanErrorEvent.Clear();
    BanChargeEvent.Clear();
    LimitChargeEvent.Clear();
    ShowChargeLimitInfoEvent.Clear();
    PurchaseStatusEvent.Clear();
}
