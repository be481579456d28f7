#pragma once
// Stretches a speech bar with its text: the bar keeps the height it was made with while the text is lower
// than TextFieldMinHeight, and grows by what the text rises above it. Checked every frame; a text whose
// height is unchanged since the last look changes nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"

class BarContentSizeFitter : public engine::Component {
public:
    static constexpr const char* TypeName = "BarContentSizeFitter";

    // The text's node, whose rectangle is read.
    engine::NodeRef TextField;
    float TextFieldMinHeight = 0;

    static void Register();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    engine::Rect _textRect;
    engine::Rect _barMinRect;
};
