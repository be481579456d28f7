/*
 * Implements the behaviour of the UI widgets: fading alpha, text measurement, press and click
 * state, text entry and slider values, plus the registration of their serialized fields. Graphic
 * stores just the end points and start time of a fade and computes the alpha on each read. Button
 * and InputField build on the interactable check in Selectable, which also takes canvas groups
 * into account. Code and typing change an input field's text through Store, and slider setters go
 * through Clamp, so limits apply before a change is detected and reported. RegisterWidgetTypes
 * binds the fields by name and then registers the related UI types.
 */
#include "platform/engine/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTag.h"
#include "platform/engine/TouchInputController.h"
#include "platform/engine/render/MaterialFields.h"
#include "platform/engine/ui/StencilMask.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/Raycaster.h"
#include "platform/engine/ui/ScrollRect.h"

namespace engine {

double Graphic::Now(bool unscaled) const {
    Engine* e = GetEngine();
    // Without an engine the clock stands at 0, so a fade started and read that way stays at its
    // starting alpha.
    if (!e) return 0.0;
    return unscaled ? e->UnscaledTime() : e->Time();
}

float Graphic::GetAlpha() const {
    if (fadeDuration_ <= 0) return toAlpha_;
    // A fade from 1 to 0 over 2 seconds, read after 0.5 seconds, has t = 0.25 and gives 0.75. The
    // clock must be the one that fadeStart_ was taken from.
    double t = (Now(fadeUnscaled_) - fadeStart_) / fadeDuration_;
    if (t >= 1) return toAlpha_;
    if (t <= 0) return fromAlpha_;
    return fromAlpha_ + (toAlpha_ - fromAlpha_) * static_cast<float>(t);
}

void Graphic::SetAlpha(float alpha) {
    fromAlpha_ = toAlpha_ = alpha;
    fadeDuration_ = 0;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0) return SetAlpha(alpha);
    // Read the current alpha before the other fields change, since GetAlpha depends on them. A
    // fade that interrupts another then continues from the value on screen instead of jumping.
    fromAlpha_ = GetAlpha();
    toAlpha_ = alpha;
    fadeUnscaled_ = ignoreTimeScale;
    fadeStart_ = Now(ignoreTimeScale);
    fadeDuration_ = duration;
}

// Counts the code points of the longest line. With rich text on and size 24, "<b>Hi</b>\nabc" has
// lines of 2 and 3, so the width is 3 * 24 * 0.5 = 36.
float TextMetrics::PreferredWidth(const std::string& text, int fontSize, bool richText) {
    size_t widest = 0, line = 0;
    bool inTag = false;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte of a code point
        if (c == '\n') {
            line = 0;
            continue;
        }
        // A '<' with no '>' after it is ordinary text and takes width, as in "a < b".
        if (richText && c == '<' && text.find('>', i) != std::string::npos) inTag = true;
        if (!inTag) widest = std::max(widest, ++line);
        // Cleared after the count above, so the closing '>' itself takes no width.
        if (inTag && c == '>') inTag = false;
    }
    return static_cast<float>(widest) * static_cast<float>(fontSize) * 0.5f;
}

float TextMetrics::PreferredHeight(const std::string& text, int fontSize) {
    // Empty text still has one line, and a trailing newline adds one: "a\n" at size 10 is 24 high.
    size_t lines = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    return static_cast<float>(lines) * static_cast<float>(fontSize) * 1.2f;
}

bool Selectable::IsInteractable() const {
    // A widget without a node has no canvas group to ask, so its own flag decides.
    return interactable && (!GetNode() || CanvasGroup::InteractableAt(GetNode()));
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // Disabled takes precedence over a held press. pressed_ is left alone, so the widget shows
    // Pressed again if it becomes interactable while still held.
    if (!IsInteractable()) return SelectionState::Disabled;
    return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEvent& e) {
    if (e.button == PointerButton::Left && IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEvent& e) {
    // Release does not ask for interactability; otherwise a widget switched off during a press
    // would stay pressed.
    if (e.button == PointerButton::Left) pressed_ = false;
}

void Button::OnPointerClick(const PointerEvent& e) {
    if (e.button == PointerButton::Left && IsInteractable() && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::OnSubmit() {
    if (IsInteractable() && IsActiveAndEnabled()) onClick.Invoke();
}

std::string InputField::Limited(const std::string& value) const {
    if (characterLimit <= 0) return value;
    int points = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
        // Reached at the first byte of the code point past the limit, so the cut never splits a
        // character. With limit 3, four two-byte letters are cut at byte 6.
        if (points++ == characterLimit) return value.substr(0, i);
    }
    return value;
}

void InputField::Store(const std::string& value, bool notify) {
    std::string v = Limited(value);
    // Compared after limiting: with limit 3 and text "abc", setting "abcd" changes nothing and
    // raises no event.
    if (v == text_) return;
    text_ = std::move(v);
    // The text and its label are updated before the event, so listeners see the new state in both.
    if (Text* t = textComponent.Get()) t->text = text_;
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) { Store(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Store(value, false); }

void InputField::OnPointerClick(const PointerEvent& e) {
    if (e.button == PointerButton::Left && IsInteractable()) focused_ = true;
}

// Submitting ends the edit, under the same interactable and active checks.
void InputField::OnSubmit() { OnEndEditInput(); }

void InputField::OnTextInput(const std::string& typed) {
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    focused_ = true;
    for (size_t i = 0; i < typed.size();) {
        // Gather the lead byte and its continuation bytes, so that a multi-byte character is
        // accepted or refused whole.
        size_t len = 1;
        while (i + len < typed.size() && (static_cast<unsigned char>(typed[i + len]) & 0xC0) == 0x80) ++len;
        std::string point = typed.substr(i, len);
        i += len;
        if (contentType == ContentType::IntegerNumber) {
            bool digit = point.size() == 1 && point[0] >= '0' && point[0] <= '9';
            // A minus passes just while the text is empty: typing "1-2" into an empty integer
            // field gives "12", while "-5" is kept. Refused characters are skipped and the rest of
            // the input goes on.
            bool minus = point == "-" && text_.empty();
            if (!digit && !minus) continue;
        }
        // The added point has at least one byte, so an unchanged size means that the limit cut it
        // off.
        if (Limited(text_ + point).size() == text_.size()) continue;  // at the limit
        // Stored point by point, so each accepted character raises its own event. The next round
        // reads text_ afresh and builds on whatever a listener set.
        Store(text_ + point, true);
    }
}

void InputField::OnEndEditInput() {
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    // Focus is dropped before the event, so a listener that asks IsFocused gets false.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

float Slider::Clamp(float value) const {
    // NaN compares false with everything and would slip through both bounds, so it becomes the
    // minimum first.
    if (std::isnan(value)) value = minValue;
    if (value < minValue) value = minValue;
    if (value > maxValue) value = maxValue;
    if (wholeNumbers) value = std::round(value);
    return value;
}

void Slider::SetValue(float value) {
    float v = Clamp(value);
    // Compared after clamping, so pushing further past an end that is already reached raises no
    // event.
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Clamp(value); }

float Slider::NormalizedValue() const {
    // An empty or reversed range gives 0 instead of a division by zero. With a range of 10 to 30,
    // the value 15 gives 0.25.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void RegisterWidgetTypes() {
    auto& registry = ComponentRegistry::Instance();
    // Text is the first type registered below, so finding it means an earlier call has been here;
    // repeated calls do nothing.
    if (registry.Find("engine::Text")) return;
    // Adds the fields inherited from Graphic. A pointer to an inherited member has the base class
    // in its type, so the casts restate it for the concrete class. The null argument carries only
    // that class and is never dereferenced.
    auto graphic = [](auto& type, auto* typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        AddField(type, "color", static_cast<Color T::*>(&T::color));
        AddField(type, "raycastTarget", static_cast<bool T::*>(&T::raycastTarget));
    };
    auto& text = registry.Register<Text>("engine::Text", PhaseNone);
    graphic(text, static_cast<Text*>(nullptr));
    AddField(text, "text", &Text::text);
    AddField(text, "fontSize", &Text::fontSize);
    AddField(text, "richText", &Text::richText);
    AddField(text, "alignment", &Text::alignment);
    auto& mesh = registry.Register<TextMesh>("engine::TextMesh", PhaseNone);
    AddField(mesh, "text", &TextMesh::text);
    AddField(mesh, "color", &TextMesh::color);
    AddField(mesh, "fontSize", &TextMesh::fontSize);
    AddField(mesh, "characterSize", &TextMesh::characterSize);
    auto& advancedUi = registry.Register<AdvancedTextUi>("engine::AdvancedTextUi", PhaseNone);
    graphic(advancedUi, static_cast<AdvancedTextUi*>(nullptr));
    AddField(advancedUi, "text", &AdvancedTextUi::text);
    AddField(advancedUi, "fontSize", &AdvancedTextUi::fontSize);
    AddField(advancedUi, "richText", &AdvancedTextUi::richText);
    auto& advanced = registry.Register<AdvancedText>("engine::AdvancedText", PhaseNone);
    AddField(advanced, "text", &AdvancedText::text);
    AddField(advanced, "color", &AdvancedText::color);
    AddField(advanced, "fontSize", &AdvancedText::fontSize);
    AddField(advanced, "richText", &AdvancedText::richText);
    auto& image = registry.Register<Image>("engine::Image", PhaseNone);
    graphic(image, static_cast<Image*>(nullptr));
    AddField(image, "sprite", &Image::sprite);
    AddField(image, "fillAmount", &Image::fillAmount);
    AddField(image, "material", &Image::material);
    // The same technique for the fields inherited from Selectable.
    auto selectable = [](auto& type, auto* typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        AddField(type, "interactable", static_cast<bool T::*>(&T::interactable));
        AddField(type, "transition", static_cast<Selectable::Transition T::*>(&T::transition));
        AddField(type, "targetGraphic", static_cast<Ref<Graphic> T::*>(&T::targetGraphic));
    };
    auto& sel = registry.Register<Selectable>("engine::Selectable", PhaseNone);
    selectable(sel, static_cast<Selectable*>(nullptr));
    auto& button = registry.Register<Button>("engine::Button", PhaseNone);
    selectable(button, static_cast<Button*>(nullptr));
    AddField(button, "onClick", &Button::onClick);
    auto& input = registry.Register<InputField>("engine::InputField", PhaseNone);
    selectable(input, static_cast<InputField*>(nullptr));
    // Binds the private member itself, which the friend declaration permits; access through this
    // pointer bypasses Store, its limit and its event.
    AddField(input, "text", &InputField::text_);
    AddField(input, "characterLimit", &InputField::characterLimit);
    AddField(input, "contentType", &InputField::contentType);
    AddField(input, "textComponent", &InputField::textComponent);
    // Slider derives straight from Component, so the selectable fields do not apply to it.
    auto& slider = registry.Register<Slider>("engine::Slider", PhaseNone);
    AddField(slider, "minValue", &Slider::minValue);
    AddField(slider, "maxValue", &Slider::maxValue);
    AddField(slider, "wholeNumbers", &Slider::wholeNumbers);
    AddField(slider, "value", &Slider::value_);
    // These registrations sit behind the same guard as the widgets, so they run once along with
    // them.
    RegisterCameraType();
    RegisterCanvasTypes();
    RegisterStencilMaskTypes();
    RegisterRaycastTypes();
    RegisterLayoutTypes();
    RegisterScrollRectType();
    RegisterTouchInputControllerType();
    RegisterLoopViewTypes();
    RegisterNodeTagType();
}

}  // namespace engine
