/*
 * Fits this node's height to the text in another node. Creation stores the bar's own rectangle as
 * the floor, enabling stores the text's rectangle as the baseline, and each update compares the
 * text with that baseline before it touches the bar.
 */
#include "features/campaign/story/BarContentSizeFitter.h"

#include <algorithm>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"

void BarContentSizeFitter::OnCreate() { _barMinRect = GetNode()->Rect().GetRect(); }

void BarContentSizeFitter::OnEnable() {
    if (engine::Node* text = TextField.Get()) _textRect = text->Rect().GetRect();
}

void BarContentSizeFitter::OnUpdate() {
    engine::Node* text = TextField.Get();
    if (!text) return;
    const engine::Rect rect = text->Rect().GetRect();
    const float height = rect.height;
    if (height == _textRect.height) return;
    // Remembered on both branches, so a text that returns to an earlier height is fitted again.
    _textRect = rect;
    engine::RectTransform& bar = GetNode()->Rect();
    // With a bar made 100 high and a TextFieldMinHeight of 40, a text of 30 gives 100, and a text
    // of 65 gives 100 + 65 - 40 = 125.
    const float newHeight = height < TextFieldMinHeight
                                ? _barMinRect.height
                                : std::max(_barMinRect.height, _barMinRect.height + height - TextFieldMinHeight);
    bar.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, newHeight);
}

void BarContentSizeFitter::Register() {
    auto& type = engine::ComponentRegistry::Instance().Register<BarContentSizeFitter>(TypeName, engine::PhaseUpdate);
    engine::AddField(type, "TextField", &BarContentSizeFitter::TextField);
    engine::AddField(type, "TextFieldMinHeight", &BarContentSizeFitter::TextFieldMinHeight);
}
