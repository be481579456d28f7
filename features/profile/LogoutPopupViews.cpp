/*
 * Runs the two pop-ups shown before an account deletion. On the first, a routine started on enable
 * watches the scroll position and sets a flag at the end of the terms; Refresh turns that flag
 * into the state of the confirm button, whose press opens the second pop-up. Both add their click
 * listeners before the base enable step and remove them before the base disable step.
 */
#include "features/profile/LogoutPopupViews.h"

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/UiEffectHelper.h"

void LogoutLicensePopupView::Refresh() {
    if (engine::Button* button = ConfirmButton.Get()) {
        // Lock and gray look come from the same flag, so the button cannot look open while it is
        // locked.
        button->interactable = _isReadEnd;
        UiEffectHelper::SetContentGray(!_isReadEnd, button->GetNode());
    }
    StartRoutine(RebuildNextFrame());
}

// Waits a frame before measuring, so the rebuild works on the content as it stands after this
// refresh. The scroll view is fetched only after the wait, because it may be gone by then.
engine::Routine LogoutLicensePopupView::RebuildNextFrame() {
    co_await engine::NextFrame();
    engine::ScrollRect* scroll = LicenseScrollRect.Get();
    if (!scroll) co_return;
    if (engine::Node* content = scroll->content.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

engine::Routine LogoutLicensePopupView::WatchReadEnd() {
    // Once the flag is set nothing here clears it, so a pop-up enabled again after reading to the
    // end leaves this loop at once.
    while (!_isReadEnd) {
        engine::ScrollRect* scroll = LicenseScrollRect.Get();
        if (scroll && scroll->NormalizedPosition().y <= 0.0f) {
            // Set before the event, so that a Refresh it brings about already finds the terms read
            // and unlocks the button.
            _isReadEnd = true;
            ModelView().InvokeDataChangeEvent();
            co_return;
        }
        // Without this wait the loop would never hand control back, and the position could not
        // change.
        co_await engine::NextFrame();
    }
}

void LogoutLicensePopupView::OnConfirmButtonClick() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(LogoutLastNoticePopupView::Name, {}, true, /*needPopPreView=*/true);
}

void LogoutLicensePopupView::BeforeBaseOnEnable() {
    // The listener holds a bare this, so it must not outlive the view; BeforeBaseOnDisable removes
    // it by the token kept here.
    _confirmListener = PlinthUtils::Utility::AddButtonClickListener(ConfirmButton, [this] { OnConfirmButtonClick(); });
}

void LogoutLicensePopupView::AfterBaseOnEnable() { StartRoutine(WatchReadEnd()); }

void LogoutLicensePopupView::BeforeBaseOnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(ConfirmButton, _confirmListener);
    _confirmListener = 0;
}

void LogoutLicensePopupView::Register() {
    using engine::AddField;
    auto& type = RegisterScreenType<LogoutLicensePopupView>(Name);
    AddField(type, "LicenseScrollRect", &LogoutLicensePopupView::LicenseScrollRect);
    AddField(type, "ConfirmButton", &LogoutLicensePopupView::ConfirmButton);
}

void LogoutLastNoticePopupView::OnCancelButtonClick() { CloseMethod(); }

void LogoutLastNoticePopupView::OnConfirmButtonClick() { CloseMethod(); }

void LogoutLastNoticePopupView::BeforeBaseOnEnable() {
    using PlinthUtils::Utility;
    _cancelListener = Utility::AddButtonClickListener(CancelButton, [this] { OnCancelButtonClick(); });
    _confirmListener = Utility::AddButtonClickListener(ConfirmButton, [this] { OnConfirmButtonClick(); });
    // The label is set on each enable, so it follows a language changed since the last showing.
    Utility::SetTextContent(ConfirmText, I18N::GetString("ui_logout_service"));
}

void LogoutLastNoticePopupView::BeforeBaseOnDisable() {
    using PlinthUtils::Utility;
    Utility::RemoveButtonClickListener(CancelButton, _cancelListener);
    Utility::RemoveButtonClickListener(ConfirmButton, _confirmListener);
    _cancelListener = _confirmListener = 0;
}

void LogoutLastNoticePopupView::Register() {
    using engine::AddField;
    auto& type = RegisterScreenType<LogoutLastNoticePopupView>(Name);
    AddField(type, "CancelButton", &LogoutLastNoticePopupView::CancelButton);
    AddField(type, "ConfirmButton", &LogoutLastNoticePopupView::ConfirmButton);
    AddField(type, "ConfirmText", &LogoutLastNoticePopupView::ConfirmText);
}
