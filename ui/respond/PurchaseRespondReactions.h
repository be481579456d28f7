#pragma once
// The response rows of store purchases, one-time, choice and cycle packages, funds, gem deals, the item and
// exchange shops, the accrued-charge reward and the advertisement prize, and their reactions. A store purchase
// tells the screens of the offer it bought, shows the rewards (or queues them as a forced pop-up before the game
// is entered) and posts "charge" on the trigger-event bus; a failed purchase offers the support conversation.
//
// The purchase replies ("google_charge", "claim_free_sku") carry a JSON object: "originalJson", "signature",
// "yield" (an object whose member "yield_result" holds the rewards' JSON, as text or as the array itself) and
// "charge_info" (a ChargeInfo).

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Yield;

class PurchaseRespondReactions {
public:
    // The native method that opens the support conversation.
    static constexpr std::string_view SupportConversationMethod = "helpshiftConversation";

    // The reply of a store purchase, with its change information: PlatformChargeSuccessEvent always; the rest
    // only for a well-formed purchase object (a missing or malformed "yield" or "charge_info" is logged and
    // skips it).
    static void PlatformChargeSuccess(const std::any& changeInfo);
    // A one-time package bought: a share package opens its own reward pop-up, any other shows the rewards.
    static void OtpChargeSuccess(const std::string& packageId, const std::shared_ptr<Yield>& rewards);
    // A server failure of a store purchase, with the boxed code: ChargeFailEvent and the purchase failure
    // dialogue, whose button opens the support conversation.
    static void PlatformChargeFail(const std::any& code);
    // Opens the native support conversation with the player's support context and an empty text. The context
    // holds the device and player ids, so it is handed to the native side only and never logged.
    static void CallHelpShift();
    // A one-time package the server opened: nothing while the listener runs automatically; otherwise
    // CreateOtpEvent, the package's open listener swapped for its pop-up listener and "open_otp" posted.
    static void OpenOneTimePackage(const std::string& packageId);
};

// Adds the rows of these commands to the routing tables.
void RegisterPurchaseRespondRoutes();
