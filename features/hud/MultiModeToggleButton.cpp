/*
 * Swaps two images to show whether a difficulty toggle is lit and passes each tap on through
 * ToggleEvent. It never unlights its partner; the listener has to do that.
 */
#include "features/hud/MultiModeToggleButton.h"

#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

void MultiModeToggleButton::SetSelected(bool selected) {
    _selected = selected;
    if (engine::Image* image = SelectedImage.Get()) image->GetNode()->SetActive(selected);
    if (engine::Image* image = NormalImage.Get()) image->GetNode()->SetActive(!selected);
}

void MultiModeToggleButton::OnClick() {
    // Selects before raising the event, so a listener that calls SetSelected itself has the last
    // word.
    SetSelected(true);
    ToggleEvent.Invoke();
}

void MultiModeToggleButton::OnEnable() {
    // The token test keeps a second enable from adding a second listener, which would raise
    // ToggleEvent twice per tap.
    if (!_clickToken) _clickToken = PlinthUtils::Utility::AddButtonClickListener(SelfButton, [this] { OnClick(); });
}

void MultiModeToggleButton::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(SelfButton, _clickToken);
    _clickToken = 0;
}

void MultiModeToggleButton::RegisterType() {
    using engine::AddField;
    using T = MultiModeToggleButton;
    if (engine::ComponentRegistry::Instance().Find("MultiModeToggleButton")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<T>("MultiModeToggleButton", engine::PhaseNone);
    AddField(type, "SelfButton", &T::SelfButton);
    AddField(type, "SelectedImage", &T::SelectedImage);
    AddField(type, "NormalImage", &T::NormalImage);
}
