/*
 * Handles the buttons of the terms consent pop-up. SetData connects each button to its method, and
 * agreement passes through storage and the loading step's flag before the view closes. The two
 * links share OpenLink and leave the pop-up open.
 */
#include "features/profile/NewTosPopupView.h"

#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/AccountData.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/TosLoadingItem.h"

void NewTosPopupView::SetData(const std::any& /*param*/) {
    auto bind = [](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        engine::Button* b = button.Get();
        if (!b) return;
        // Clearing first lets SetData run more than once; otherwise a second call would leave two
        // listeners, and one press would act twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(action));
    };
    const engine::Ref<NewTosPopupView> self(this);
    // Makes a listener out of a method pointer. It holds a Ref to the view, so a press after the
    // view is gone does nothing.
    auto call = [self](void (NewTosPopupView::*method)()) {
        return [self, method] {
            if (NewTosPopupView* view = self.Get()) (view->*method)();
        };
    };
    bind(AgreeButton, call(&NewTosPopupView::AgreeButtonClick));
    bind(ServiceButton, call(&NewTosPopupView::ServiceButtonClick));
    bind(PrivacyButton, call(&NewTosPopupView::PrivacyButtonClick));
    bind(ChildPrivacyButton, call(&NewTosPopupView::ChildPrivacyClick));
}

void NewTosPopupView::AgreeButtonClick() {
    StartupHooks::TosPpLog("confirm", true);
    AccountData::SetAgreeTos(true);
    // The consent goes into the settings before they are saved. The loading step's flag is raised
    // only afterwards, so whatever acts on it finds the consent already stored.
    GetEngine()->GetSettings().Save();
    TosLoadingItem::AgreeTos = true;
    CloseMethod();
}

void NewTosPopupView::ServiceButtonClick() {
    // Recorded before the address is checked, so a press on a link without an address is logged
    // too.
    StartupHooks::TosPpLog("open_service", false);
    OpenLink(TermsOfServiceAddress);
}

void NewTosPopupView::PrivacyButtonClick() {
    StartupHooks::TosPpLog("open_privacy", false);
    OpenLink(PrivacyPolicyAddress);
}

void NewTosPopupView::OpenLink(const std::string& address) {
    // The addresses come from the template and may be empty; then only a warning is written and
    // the pop-up stays as it is.
    if (address.empty()) {
        engine::Log::Warning("NewTosPopupView: the link has no address.");
        return;
    }
    GetEngine()->GetApplication().OpenAddress(address);
}

void NewTosPopupView::Register() {
    using engine::AddField;
    auto& type = RegisterScreenType<NewTosPopupView>(Name);
    AddField(type, "AgreeButton", &NewTosPopupView::AgreeButton);
    AddField(type, "ServiceButton", &NewTosPopupView::ServiceButton);
    AddField(type, "PrivacyButton", &NewTosPopupView::PrivacyButton);
    AddField(type, "ChildPrivacyButton", &NewTosPopupView::ChildPrivacyButton);
    // The two addresses are registered as fields like the buttons, which lets the template supply
    // them.
    AddField(type, "TermsOfServiceAddress", &NewTosPopupView::TermsOfServiceAddress);
    AddField(type, "PrivacyPolicyAddress", &NewTosPopupView::PrivacyPolicyAddress);
}
