/*
 * Connects the two buttons to their handlers while the view is enabled and drops the listeners
 * when it is disabled. Both handlers record the answer, 1 for confirm and 0 for close, and end in
 * CloseMethod, which moves the pop-up queue on.
 */
#include "features/tutorial/OpenNotificationView.h"

#include "features/analytics/DataLogUtility.h"
#include "net/PlatformAsync.h"
#include "platform/engine/ComponentFields.h"
#include "ui/forcepopup/ForcePopUpManager.h"

void OpenNotificationView::BeforeBaseOnEnable() {
    // The listeners hold a Ref instead of the bare pointer and test it at each click, so a view
    // that no longer exists is skipped.
    const engine::Ref<OpenNotificationView> self(this);
    if (engine::Button* button = CloseButton.Get())
        closeToken_ = button->onClick.AddListener([self] {
            if (OpenNotificationView* view = self.Get()) view->OnCloseClick();
        });
    if (engine::Button* button = ConfirmButton.Get())
        confirmToken_ = button->onClick.AddListener([self] {
            if (OpenNotificationView* view = self.Get()) view->OnConfirmButtonClick();
        });
}

void OpenNotificationView::BeforeBaseOnDisable() {
    if (engine::Button* button = CloseButton.Get()) button->onClick.RemoveListener(closeToken_);
    if (engine::Button* button = ConfirmButton.Get()) button->onClick.RemoveListener(confirmToken_);
    closeToken_ = confirmToken_ = 0;
}

void OpenNotificationView::OnConfirmButtonClick() {
    PlatformAsync::CallNative(OpenAppSettingMethod, std::string());
    DataLogUtility::NotificationSettingLog(1);
    CloseMethod();
}

void OpenNotificationView::OnCloseClick() {
    DataLogUtility::NotificationSettingLog(0);
    CloseMethod();
}

// The base close runs first, so the queue is triggered only after this screen has handled its own
// closing.
void OpenNotificationView::CloseMethod() {
    UiViewComponent::CloseMethod();
    ForcePopUpManager::TriggerPopupAction.Invoke();
}

void OpenNotificationView::Register() {
    using engine::AddField;
    auto& type = RegisterScreenType<OpenNotificationView>(Name);
    AddField(type, "CloseButton", &OpenNotificationView::CloseButton);
    AddField(type, "ConfirmButton", &OpenNotificationView::ConfirmButton);
}
