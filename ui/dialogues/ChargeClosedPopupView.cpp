/*
 * Ties the button's listener to the time the pop-up is enabled; a click opens the configured page.
 */
#include "ui/dialogues/ChargeClosedPopupView.h"

#include "net/connection/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "ui/framework/ScreenRegistry.h"

std::string ChargeClosedPopupView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum ChargeClosedPopupView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

void ChargeClosedPopupView::BeforeBaseOnEnable() {
    // A non-zero token means the listener is already bound, so enabling twice cannot make one
    // click open the page twice.
    if (engine::Button* button = Button.Get(); button && !_buttonToken)
        _buttonToken = button->onClick.AddListener([this] { ButtonClick(); });
}

void ChargeClosedPopupView::BeforeBaseOnDisable() {
    if (engine::Button* button = Button.Get(); button && _buttonToken) button->onClick.RemoveListener(_buttonToken);
    _buttonToken = 0;
}

void ChargeClosedPopupView::ButtonClick() {
    // Without a configured address the click does nothing.
    if (GameConfig::PreRegisterHtml.empty()) return;
    if (engine::Engine* engine = GetEngine()) engine->GetApplication().OpenAddress(GameConfig::PreRegisterHtml);
}
