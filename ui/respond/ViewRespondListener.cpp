#include "ui/respond/ViewRespondListener.h"

void ViewRespondListener::ResetStaticFields() {
    PlatformChargeSuccessEvent.Clear();
    ChargeFailEvent.Clear();
    OtpBuySuccessEvent.Clear();
    GiftCodeSuccessEvent.Clear();
    GetGiftCodeFailEvent.Clear();
    GetPushBroadcastSuccess.Clear();
}
