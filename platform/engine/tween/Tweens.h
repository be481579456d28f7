#pragma once
// The entry to tweens: value tweens by getter and setter, sequences, kills, and shortcuts on nodes and
// widgets. Every call works on the runner of Engine::Current() (InvalidOperationException without one).
// Shortcut tweens take the node or widget as their target (held weakly: kill by target works on it, and
// destroying it kills them silently); their setters write nothing once it is gone.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

template <>
struct TweenMath<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

class Tweens {
public:
    static TweenRunner& Runner();

    template <typename T>
    static std::shared_ptr<ValueTween<T>> To(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                                             double duration) {
        auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
        Runner().Add(t);
        return t;
    }
    template <typename T>
    static std::shared_ptr<ShakeTween<T>> Shake(std::function<T()> getter, std::function<void(const T&)> setter,
                                                double duration, float strength, int32_t vibrato = 10,
                                                float randomness = 90, bool fadeOut = true) {
        auto t = std::make_shared<ShakeTween<T>>(std::move(getter), std::move(setter), duration, strength, vibrato,
                                                 randomness, fadeOut);
        Runner().Add(t);
        return t;
    }
    static SequencePtr NewSequence();
    // An empty sequence that runs `callback` after `delay` seconds (0: in the next tween phase).
    static SequencePtr DelayedCall(double delay, std::function<void()> callback, bool ignoreTimeScale = false);

    static int Kill(const Object* target, bool complete = false) { return Runner().Kill(target, complete); }
    static int KillById(std::string_view id, bool complete = false) { return Runner().KillById(id, complete); }
    static int KillAll(bool complete = false) { return Runner().KillAll(complete); }
    static bool IsTweening(const Object* target) { return Runner().IsTweening(target); }
};

// Shortcuts.
TweenPtr TweenLocalMove(Node& node, Vector3 end, double duration);
TweenPtr TweenLocalMoveX(Node& node, float end, double duration);
TweenPtr TweenScale(Node& node, Vector3 end, double duration);
TweenPtr TweenScale(Node& node, float end, double duration);
// Shakes the local position (Tween.h: ShakeTween).
TweenPtr TweenShakePosition(Node& node, double duration, float strength, int32_t vibrato = 10, float randomness = 90,
                            bool fadeOut = true);
TweenPtr TweenAnchorPos(Node& node, Vector2 end, double duration);
TweenPtr TweenAnchorPosX(Node& node, float end, double duration);
TweenPtr TweenAnchorPosY(Node& node, float end, double duration);
TweenPtr TweenShakeAnchorPos(Node& node, double duration, float strength, int32_t vibrato = 10, float randomness = 90,
                             bool fadeOut = true);
// A component with a colour of its own: the UI graphics (image, text, advanced text), the sprite, the text
// mesh and the world advanced text.
template <typename O>
concept ColouredComponent = std::derived_from<O, Component> && requires(O& o) {
    { o.color } -> std::same_as<Color&>;
};

namespace detail {
// Tweens the colour that belongs to owner; nothing is written once owner is gone.
TweenPtr ColorOf(Component& owner, Color& color, Color end, double duration);
TweenPtr FadeOf(Component& owner, Color& color, float end, double duration);
}  // namespace detail

template <ColouredComponent O>
TweenPtr TweenColor(O& object, Color end, double duration) {
    return detail::ColorOf(object, object.color, end, duration);
}
// Fades move the alpha only.
template <ColouredComponent O>
TweenPtr TweenFade(O& object, float end, double duration) {
    return detail::FadeOf(object, object.color, end, duration);
}
TweenPtr TweenFade(CanvasGroup& group, float end, double duration);

// Types `end` into the text over the duration, from empty, one character (code point) at a time and in
// order, without scrambling. With richText a tag ("<...>") counts no character and shows whole as soon as the
// character before it has shown.
TweenPtr TweenText(Text& text, std::string end, double duration, bool richText = true);
// The part of `full` that shows once `shown` characters have (tags kept whole as above).
std::string RevealedText(std::string_view full, size_t shown, bool richText);
// The number of characters the text shows when complete.
size_t RevealLength(std::string_view full, bool richText);

}  // namespace engine
