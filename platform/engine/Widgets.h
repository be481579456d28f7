#pragma once
// State-only widgets: plain components with state and events, nothing drawn.

#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/SerializedTypes.h"

namespace engine {

class Material;

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
    template <typename D>
    static void Describe(D& d) {
        d.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
    }
};

// Listeners added in code (run-time state, not copied) after the bindings set in data.
class ClickEvent {
public:
    PersistentEvent persistent;
    EventToken AddListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
    bool RemoveListener(EventToken token) { return listeners_.Remove(token); }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t ListenerCount() const { return listeners_.Count(); }
    void Invoke() const {
        persistent.Invoke();
        listeners_.Invoke();
    }

private:
    Event<> listeners_;
};

class Text : public Component {
public:
    std::string text;
    Color color;
    int fontSize = 24;
};

class Image : public Component {
public:
    AssetRef sprite;
    Color color;
    float fillAmount = 1.0f;
    // The material the image draws with (null: the default UI material); set directly, never instanced.
    std::shared_ptr<Material> material;
    void SetFillAmount(float value) { fillAmount = value < 0 ? 0 : (value > 1 ? 1 : value); }
};

class Button : public Component, public IPointerHandler {
public:
    bool interactable = true;
    ClickEvent onClick;
    // A click as the player makes it: only when interactable and active.
    void OnPointerClick(const PointerEvent&) override;
};

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped to [minValue, maxValue] (and rounded with wholeNumbers); the event runs when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range.
    float NormalizedValue() const;

private:
    friend void RegisterWidgetTypes();
    float Clamp(float value) const;
    float value_ = 0.0f;
};

// Registers the widget types ("engine::Text", "engine::Image", "engine::Button", "engine::Slider").
void RegisterWidgetTypes();

}  // namespace engine
