/*
 * Ties a picture's tint and its click event to one availability flag, which RegisterType exposes
 * as a field and SetAvailable changes at run time.
 */
#include "features/alliancewar/map/GvgButton.h"

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void GvgButton::SetAvailable(bool value) {
    // An equal value returns before ApplyColor, so a colour put on the picture from elsewhere
    // stays until the flag really flips.
    if (value == AvailableField) return;
    AvailableField = value;
    ApplyColor();
}

void GvgButton::ApplyColor() {
    if (engine::SpriteRenderer* picture = ButtonPicture.Get())
        picture->color = AvailableField ? engine::Color{1, 1, 1, 1} : UnavailableColor;
}

void GvgButton::OnPointerClick(const engine::PointerEvent&) {
    if (AvailableField) ClickEvent.Invoke();
}

void GvgButton::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GvgButton")) return;
    auto& type = registry.Register<GvgButton>("GvgButton", engine::PhaseNone);
    engine::AddField(type, "AvailableField", &GvgButton::AvailableField);
    engine::AddField(type, "ButtonPicture", &GvgButton::ButtonPicture);
    engine::AddField(type, "UnavailableColor", &GvgButton::UnavailableColor);
}
