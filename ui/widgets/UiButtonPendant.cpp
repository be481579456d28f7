#include "ui/widgets/UiButtonPendant.h"

#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "startup/boot/StartupHooks.h"

void UiButtonPendant::OnEnable() {
    if (auto* button = GetNode()->GetComponent<engine::Button>())
        clickToken_ = button->onClick.AddListener([this] { OnClick(); });
}

void UiButtonPendant::OnDisable() {
    if (auto* button = GetNode()->GetComponent<engine::Button>(); button && clickToken_)
        button->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
}

void UiButtonPendant::OnClick() {
    if (OnClickSendDataLog) StartupHooks::CustomEventDataLog(EventName, EventValue);
}
