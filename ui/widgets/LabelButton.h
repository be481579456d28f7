#pragma once
// A button with a label and a background.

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
    void SetInteractable(bool interactable);
};
