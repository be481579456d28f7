#pragma once
// The purchase mask: opened when a purchase starts and closed by the purchase's outcome (the store's answer,
// the server's confirmation or failure, a ban or a limit). The one instance is reachable through Instance.

#include <string>
#include <vector>

#include "base/Event.h"
#include "net/ChargeManagerEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

class ChargeMaskView : public engine::Component {
public:
    static constexpr const char* StoreNotResponseKey = "store_not_response";

    // The instance, set when the component is created.
    static inline engine::Ref<ChargeMaskView> Instance;

    // The purchase waiting panel.
    engine::NodeRef Mask;

    void OpenWaitPanel();
    void CloseWaitPanel();
    // Purchases are closed: the mask goes and the purchases-closed pop-up opens.
    void ShowLimitView();
    // The store has no record of the product: the mask goes and a tip says so.
    void FromStoreNoResponse();
    // A purchase ban: a one-button box with the ban text.
    void ShowChargeBan(const std::string& text);
    // A purchase alert of any kind ends the wait.
    void ShowChargeLimitInfoEvent(GdsEnumUserAlertType alertType, const std::vector<std::string>& texts);
    // Paid: the mask stays until the server answers. Failed or cancelled: it goes. Other states are logged.
    void PurchaseStatusEvent(PurchaseState status, const std::string& errorCode, const std::string& errorInfo);

    static void ResetStaticFields();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Event<>::Subscription> plain_;
    Event<const std::string&>::Subscription ban_;
    Event<GdsEnumUserAlertType, const std::vector<std::string>&>::Subscription limitInfo_;
    Event<PurchaseState, const std::string&, const std::string&>::Subscription status_;
};
