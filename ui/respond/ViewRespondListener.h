#pragma once
// The view-side reactions to command results. This holds the purchase outcomes that the purchase mask hears;
// the reactions that raise them are added by the response-routing code.

#include <string>

#include "base/Event.h"
#include "net/records/PushBroadcastData.h"

class ViewRespondListener {
public:
    // The server confirmed a store purchase.
    static inline Event<> PlatformChargeSuccessEvent;
    // A store purchase failed.
    static inline Event<> ChargeFailEvent;
    // A purchase of a server offer succeeded.
    static inline Event<> OtpBuySuccessEvent;
    // A gift code was claimed; raised once its rewards have been shown.
    static inline Event<> GiftCodeSuccessEvent;
    // A gift-code claim failed, with the localised error text of its result code.
    static inline Event<const std::string&> GetGiftCodeFailEvent;
    // A broadcast entry the server pushed.
    static inline Event<const PushBroadcastData&> GetPushBroadcastSuccess;

    static void ResetStaticFields();
};
