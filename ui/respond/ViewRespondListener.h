#pragma once
// The view-side reactions to command results. This holds the purchase outcomes that the purchase mask hears;
// the reactions that raise them are added by the response-routing code.

#include "base/Event.h"

class ViewRespondListener {
public:
    // The server confirmed a store purchase.
    static inline Event<> PlatformChargeSuccessEvent;
    // A store purchase failed.
    static inline Event<> ChargeFailEvent;
    // A purchase of a server offer succeeded.
    static inline Event<> OtpBuySuccessEvent;

    static void ResetStaticFields();
};
