/*
 * Turns purchase events into showing and hiding Mask, and for some outcomes also opens a pop-up, a
 * box or a tip. OnEnable subscribes to the events and OnDisable drops the subscriptions, so the
 * mask reacts only while the component is enabled. The handlers keep no purchase state of their
 * own; whichever event arrives acts on the mask directly.
 */
#include "ui/dialogues/ChargeMaskView.h"

#include <any>
#include <memory>

#include "foundation/I18N.h"
#include "platform/engine/Log.h"
#include "ui/dialogues/CommonDialogue.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"

void ChargeMaskView::OpenWaitPanel() {
    if (engine::Node* mask = Mask.Get()) mask->SetActive(true);
}

void ChargeMaskView::CloseWaitPanel() {
    if (engine::Node* mask = Mask.Get()) mask->SetActive(false);
}

void ChargeMaskView::ShowLimitView() {
    CloseWaitPanel();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("CBTChargeClosed", {}, true, false, nullptr, nullptr, true);
}

void ChargeMaskView::FromStoreNoResponse() {
    CloseWaitPanel();
    CommonNoticeTip::ShowNotice(I18N::GetString(StoreNotResponseKey));
}

// Opens the box only. Taking the mask down is left to BanChargeEvent, which OnEnable binds
// separately.
void ChargeMaskView::ShowChargeBan(const std::string& text) {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    // The nullopt label selects the one-button layout, and the null callbacks make that button
    // just close the box. The two false flags hide the close button, which also turns off the back
    // key, and the FAQ button.
    auto param = std::make_shared<CommonDialogueViewParam>(I18N::GetString("error_popup_title"), text,
                                                           I18N::GetString("ui_claim"), std::nullopt, nullptr,
                                                           nullptr, false, false);
    // Converted to the base pointer before wrapping, because std::any gives a value back only
    // under the exact type it was stored as.
    manager->ShowUi(CommonDialogue::Name, std::any(std::shared_ptr<UiViewParam>(param)));
}

void ChargeMaskView::ShowChargeLimitInfoEvent(GdsEnumUserAlertType /*alertType*/,
                                              const std::vector<std::string>& /*texts*/) {
    CloseWaitPanel();
}

void ChargeMaskView::PurchaseStatusEvent(PurchaseState status, const std::string& /*errorCode*/,
                                         const std::string& /*errorInfo*/) {
    switch (status) {
        case PurchaseState::Purchased:
            // The mask stays up here; a success or fail event bound in OnEnable takes it down
            // later.
            return;
        case PurchaseState::PurchaseFail:
        case PurchaseState::Cancelled:
            CloseWaitPanel();
            return;
        default:
            engine::Log::Debug("返回的状态不在三大类内:" + PurchaseStateName(status));
    }
}

void ChargeMaskView::ResetStaticFields() { Instance = nullptr; }

// The component created last takes the slot, and disabling it does not clear Instance.
void ChargeMaskView::OnCreate() { Instance = this; }

void ChargeMaskView::OnEnable() {
    auto close = [this] { CloseWaitPanel(); };
    plain_.push_back(ChargeManagerEvents::PurchaseMaskAction.Subscribe([this] { OpenWaitPanel(); }));
    plain_.push_back(ChargeManagerEvents::NoStoreResponseAction.Subscribe([this] { FromStoreNoResponse(); }));
    plain_.push_back(ViewRespondListener::PlatformChargeSuccessEvent.Subscribe(close));
    plain_.push_back(ViewRespondListener::ChargeFailEvent.Subscribe(close));
    plain_.push_back(ViewRespondListener::OtpBuySuccessEvent.Subscribe(close));
    plain_.push_back(ChargeManagerEvents::BanChargeEvent.Subscribe(close));
    plain_.push_back(ChargeManagerEvents::LimitChargeEvent.Subscribe([this] { ShowLimitView(); }));
    // Events with arguments have their own subscription types, so they cannot go into plain_,
    // which holds those of Event<> only.
    ban_ = ChargeManagerEvents::ChargeBanErrorEvent.Subscribe([this](const std::string& text) { ShowChargeBan(text); });
    limitInfo_ = ChargeManagerEvents::ShowChargeLimitInfoEvent.Subscribe(
        [this](GdsEnumUserAlertType type, const std::vector<std::string>& texts) {
            ShowChargeLimitInfoEvent(type, texts);
        });
    status_ = ChargeManagerEvents::PurchaseStatusEvent.Subscribe(
        [this](PurchaseState state, const std::string& code, const std::string& info) {
            PurchaseStatusEvent(state, code, info);
        });
}

void ChargeMaskView::OnDisable() {
    // Without this, the next OnEnable would append a second set and each event would be handled
    // twice.
    plain_.clear();
    ban_.Reset();
    limitInfo_.Reset();
    status_.Reset();
}
