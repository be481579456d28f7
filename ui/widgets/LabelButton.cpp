/*
 * Forwards text, clickability and greying to the referenced widgets; without a label, reading
 * gives an empty string and writing does nothing, and a missing button is skipped likewise.
 */
#include "ui/widgets/LabelButton.h"

#include "ui/widgets/UiEffectHelper.h"

std::string LabelButton::Text() const {
    const engine::Text* label = Label.Get();
    return label ? label->text : std::string();
}

void LabelButton::SetText(const std::string& text) {
    if (engine::Text* label = Label.Get()) label->text = text;
}

void LabelButton::SetInteractable(bool interactable) {
    if (engine::Button* button = Btn.Get()) button->interactable = interactable;
}

void LabelButton::SetGray(bool gray) { UiEffectHelper::SetImageGray(gray, Bg.Get()); }
