#pragma once
// A button with a label and a background that can be greyed.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class LabelButton : public engine::Component {
public:
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::Image> Bg;

    // The label's text; empty without a label.
    std::string Text() const;
    void SetText(const std::string& text);
    // Greys the background with the shared grey material, or restores it.
    void SetGray(bool gray);
    void SetInteractable(bool interactable);
};
