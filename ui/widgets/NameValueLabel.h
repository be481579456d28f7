#pragma once
// A pair of name and value labels; either may be absent, and only the labels that exist are set.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class NameValueLabel : public engine::Component {
public:
    engine::Ref<engine::Text> NameLabel;
    engine::Ref<engine::Text> ValueLabel;

    void SetContent(const std::string& name, const std::string& value) {
        SetName(name);
        SetValue(value);
    }
    void SetName(const std::string& name) {
        if (engine::Text* label = NameLabel.Get()) label->text = name;
    }
    void SetValue(const std::string& value) {
        if (engine::Text* label = ValueLabel.Get()) label->text = value;
    }
};
