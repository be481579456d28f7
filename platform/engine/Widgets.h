#pragma once
// State-only widgets: plain components with state and events, nothing drawn.

#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/ui/Layout.h"

namespace engine {

class Material;
class VertexHelper;
struct TextGenerationSettings;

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

// A UI graphic: colour, raycast flag and a renderer alpha apart from the colour. A cross-fade moves the
// renderer alpha linearly over a duration of scaled or unscaled time; the graphic works it out from the
// engine's clock whenever it is read, so it needs no frame work of its own.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    float GetAlpha() const;
    // Sets the renderer alpha at once (and ends a fade).
    void SetAlpha(float alpha);
    // At once when the duration is not positive.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // The graphic's mesh (ui/Mesh.h), built on request: its own vertices, then the mesh effects of its node.
    void BuildMesh(VertexHelper& vh);

protected:
    // The rectangle as one quad in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    double Now(bool unscaled) const;
    float fromAlpha_ = 1.0f;
    float toAlpha_ = 1.0f;
    double fadeStart_ = 0.0;
    double fadeDuration_ = 0.0;
    bool fadeUnscaled_ = true;
};

// Text layout uses fixed metrics: each code point advances fontSize * 0.5, rich-text tags ("<...>", when
// rich text is on) take no width, and a line ("\n" separated) is fontSize * 1.2 high.
struct TextMetrics {
    static float PreferredWidth(const std::string& text, int fontSize, bool richText);
    static float PreferredHeight(const std::string& text, int fontSize);
};

// The engine's UI text; its preferred size comes from the text metrics.
class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    int fontSize = 24;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override { return TextMetrics::PreferredWidth(text, fontSize, richText); }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override { return TextMetrics::PreferredHeight(text, fontSize); }
    // The generator's settings for the label's rectangle.
    TextGenerationSettings GenerationSettings() const;

protected:
    // The text's quads (ui/Mesh.h: TextGenerator).
    void OnPopulateMesh(VertexHelper& vh) override;
};

// A text mesh placed in the scene (not a UI graphic: it takes no hits).
class TextMesh : public Component {
public:
    std::string text;
    Color color;
    int fontSize = 24;
    float characterSize = 1.0f;
};

// The advanced text component, in its UI variant (a graphic) and its world variant.
class AdvancedTextUi : public Graphic, public ILayoutElement {
public:
    std::string text;
    int fontSize = 36;
    bool richText = true;
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override { return TextMetrics::PreferredWidth(text, fontSize, richText); }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override { return TextMetrics::PreferredHeight(text, fontSize); }
};

class AdvancedText : public Component {
public:
    std::string text;
    Color color;
    int fontSize = 36;
    bool richText = true;
};

class Image : public Graphic {
public:
    AssetRef sprite;
    float fillAmount = 1.0f;
    // The material the image draws with (null: the default UI material); set directly, never instanced.
    std::shared_ptr<Material> material;
    void SetFillAmount(float value) { fillAmount = value < 0 ? 0 : (value > 1 ? 1 : value); }
};

// Base of the interactive widgets: interactable (also off when a canvas group above says so), a transition
// kind, and the visual state: disabled when not interactable, pressed while the primary button holds it.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ClickEvent onClick;
    // A click as the player makes it: the primary button, only when interactable and active.
    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit() override;
};

// A text entry field. Typing appends code points one at a time: each must pass the content type (integer:
// digits, and a minus sign first) and the character limit (0: none; counted in code points); every change of
// the text raises `onValueChanged`, also when code sets it, and never for a set to the same text. The end of an
// edit raises `onEndEdit` with the text. Both only while interactable.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ITextInputHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 2 };
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    Ref<Text> textComponent;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool IsFocused() const { return focused_; }

    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit() override;
    void OnTextInput(const std::string& typed) override;
    void OnEndEditInput() override;

private:
    friend void RegisterWidgetTypes();
    // The text cut to the character limit.
    std::string Limited(const std::string& value) const;
    void Store(const std::string& value, bool notify);
    std::string text_;
    bool focused_ = false;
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

// Registers the widget types (named "engine::" and the class) with the camera and canvas types.
void RegisterWidgetTypes();

}  // namespace engine
