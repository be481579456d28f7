/*
 * Ties a HUD button's click to the welfare hub's pass tab for as long as the component is enabled.
 */
#include "features/shop/pass/PassHudButton.h"

#include "features/shop/pass/PassShop.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void PassHudButton::OnEnable() {
    if (engine::Button* button = Button.Get()) button->onClick.AddListener([] { pass_shop::OpenPassTab(); });
}

void PassHudButton::OnDisable() {
    // No token is kept, so disabling clears every listener on this click event, including ones
    // added by other code.
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
}

void PassHudButton::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<PassHudButton>(TypeName, engine::PhaseNone);
    engine::AddField(type, "Button", &PassHudButton::Button);
}
