#include "platform/engine/Widgets.h"

#include <cmath>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "platform/engine/render/MaterialFields.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

float Slider::Clamp(float value) const {
    if (std::isnan(value)) value = minValue;
    if (value < minValue) value = minValue;
    if (value > maxValue) value = maxValue;
    if (wholeNumbers) value = std::round(value);
    return value;
}

void Slider::SetValue(float value) {
    float v = Clamp(value);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Clamp(value); }

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

template <>
struct FieldTraits<ClickEvent> {
    static constexpr FieldKind kind = FieldKind::EventBinding;
    static void Read(const nlohmann::json& j, ClickEvent& out, const ReferenceResolver& r, const std::string& n) {
        FieldTraits<PersistentEvent>::Read(j, out.persistent, r, n);
    }
    static void Copy(const ClickEvent& from, ClickEvent& to, const ReferenceMap& map) {
        FieldTraits<PersistentEvent>::Copy(from.persistent, to.persistent, map);
    }
};

void RegisterWidgetTypes() {
    auto& registry = ComponentRegistry::Instance();
    if (registry.Find("engine::Text")) return;
    auto& text = registry.Register<Text>("engine::Text", PhaseNone);
    AddField(text, "text", &Text::text);
    AddField(text, "color", &Text::color);
    AddField(text, "fontSize", &Text::fontSize);
    auto& image = registry.Register<Image>("engine::Image", PhaseNone);
    AddField(image, "sprite", &Image::sprite);
    AddField(image, "color", &Image::color);
    AddField(image, "fillAmount", &Image::fillAmount);
    AddField(image, "material", &Image::material);
    auto& button = registry.Register<Button>("engine::Button", PhaseNone);
    AddField(button, "interactable", &Button::interactable);
    AddField(button, "onClick", &Button::onClick);
    auto& slider = registry.Register<Slider>("engine::Slider", PhaseNone);
    AddField(slider, "minValue", &Slider::minValue);
    AddField(slider, "maxValue", &Slider::maxValue);
    AddField(slider, "wholeNumbers", &Slider::wholeNumbers);
    AddField(slider, "value", &Slider::value_);
}

}  // namespace engine
