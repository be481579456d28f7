/*
 * Builds the shortcut tweens from a getter and a setter per property. Property and ShakeOf bind
 * these to a weakly held object, hand them to Tweens::To or Tweens::Shake, which add the tween to
 * the runner at once, and then set the object as target so that kills by target find it. TweenText
 * instead drives a fraction from 0 to 1 and rebuilds the visible prefix of the string from it on
 * each write.
 */
#include "platform/engine/tween/Tweens.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"

namespace engine {

TweenRunner& Tweens::Runner() {
    Engine* engine = Engine::Current();
    if (!engine) throw InvalidOperationException("Tweens need a running engine.");
    return TweenRunner::Of(*engine);
}

// The sequence joins the runner while still empty; callers append to it afterwards, as DelayedCall
// does.
SequencePtr Tweens::NewSequence() {
    auto s = std::make_shared<Sequence>();
    Runner().Add(s);
    return s;
}

SequencePtr Tweens::DelayedCall(double delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto s = NewSequence();
    s->AppendInterval(delay).AppendCallback(std::move(callback));
    // Decides which delta Run passes in: with true the delay counts unscaled time, so slowing or
    // stopping game time does not hold the callback back.
    s->SetIgnoreTimeScale(ignoreTimeScale);
    return s;
}

namespace {

// A tween of one property of a weakly held object.
template <typename T, typename O, typename Get, typename Set>
TweenPtr Property(O& object, T end, double duration, Get get, Set set) {
    // Both closures hold their own copy of this weak reference, since they outlive the call. Once
    // the object is gone the getter yields a default T and the setter does nothing.
    Ref<O> ref(&object);
    auto t = Tweens::To<T>([ref, get]() -> T { return ref ? get(*ref.Get()) : T{}; },
                           [ref, set](const T& v) {
                               if (O* o = ref.Get()) set(*o, v);
                           },
                           end, duration);
    t->SetTarget(&object);
    return t;
}

// Same weak binding as Property, but there is no end value: the shake is described by its
// strength, vibrato and randomness around what the getter reads.
template <typename T, typename Get, typename Set>
TweenPtr ShakeOf(Node& node, double duration, float strength, int32_t vibrato, float randomness, bool fadeOut, Get get,
                 Set set) {
    NodeRef ref(&node);
    auto t = Tweens::Shake<T>([ref, get]() { return ref ? get(*ref.Get()) : T{}; },
                              [ref, set](const T& v) {
                                  if (Node* n = ref.Get()) set(*n, v);
                              },
                              duration, strength, vibrato, randomness, fadeOut);
    t->SetTarget(&node);
    return t;
}

}  // namespace

TweenPtr TweenLocalMove(Node& node, Vector3 end, double duration) {
    return Property<Vector3>(
        node, end, duration, [](Node& n) { return n.Rect().LocalPosition(); },
        [](Node& n, const Vector3& v) { n.Rect().SetLocalPosition(v); });
}

TweenPtr TweenLocalMoveX(Node& node, float end, double duration) {
    return Property<float>(
        node, end, duration, [](Node& n) { return n.Rect().LocalPosition().x; },
        [](Node& n, float x) {
            // The position is read afresh on each write and only x is replaced, so something else
            // may move y and z meanwhile: (1, 2, 3) with x = 5 becomes (5, 2, 3).
            Vector3 p = n.Rect().LocalPosition();
            p.x = x;
            n.Rect().SetLocalPosition(p);
        });
}

TweenPtr TweenScale(Node& node, Vector3 end, double duration) {
    return Property<Vector3>(
        node, end, duration, [](Node& n) { return n.Rect().localScale; },
        [](Node& n, const Vector3& v) { n.Rect().localScale = v; });
}

TweenPtr TweenScale(Node& node, float end, double duration) {
    return TweenScale(node, Vector3{end, end, end}, duration);
}

TweenPtr TweenShakePosition(Node& node, double duration, float strength, int32_t vibrato, float randomness,
                            bool fadeOut) {
    return ShakeOf<Vector3>(
        node, duration, strength, vibrato, randomness, fadeOut, [](Node& n) { return n.Rect().LocalPosition(); },
        [](Node& n, const Vector3& v) { n.Rect().SetLocalPosition(v); });
}

TweenPtr TweenAnchorPos(Node& node, Vector2 end, double duration) {
    return Property<Vector2>(
        node, end, duration, [](Node& n) { return n.Rect().anchoredPosition; },
        [](Node& n, const Vector2& v) { n.Rect().anchoredPosition = v; });
}

TweenPtr TweenAnchorPosX(Node& node, float end, double duration) {
    // Writes x alone, so it can run beside TweenAnchorPosY on the same node without either undoing
    // the other.
    return Property<float>(
        node, end, duration, [](Node& n) { return n.Rect().anchoredPosition.x; },
        [](Node& n, float v) { n.Rect().anchoredPosition.x = v; });
}

TweenPtr TweenAnchorPosY(Node& node, float end, double duration) {
    return Property<float>(
        node, end, duration, [](Node& n) { return n.Rect().anchoredPosition.y; },
        [](Node& n, float v) { n.Rect().anchoredPosition.y = v; });
}

TweenPtr TweenShakeAnchorPos(Node& node, double duration, float strength, int32_t vibrato, float randomness,
                             bool fadeOut) {
    return ShakeOf<Vector2>(
        node, duration, strength, vibrato, randomness, fadeOut, [](Node& n) { return n.Rect().anchoredPosition; },
        [](Node& n, const Vector2& v) { n.Rect().anchoredPosition = v; });
}

namespace detail {

TweenPtr ColorOf(Component& owner, Color& color, Color end, double duration) {
    Color* field = &color;  // lives as long as owner, which the property tween checks before every access
    return Property<Color>(
        owner, end, duration, [field](Component&) { return *field; },
        [field](Component&, const Color& c) { *field = c; });
}

TweenPtr FadeOf(Component& owner, Color& color, float end, double duration) {
    // A raw pointer, so the colour must be a member of owner: Property's check on owner is what
    // guards each access to it.
    Color* field = &color;
    return Property<float>(
        owner, end, duration, [field](Component&) { return field->a; }, [field](Component&, float a) { field->a = a; });
}

}  // namespace detail

TweenPtr TweenFade(CanvasGroup& group, float end, double duration) {
    return Property<float>(
        group, end, duration, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
}

namespace {

// The length of the tag starting at `at` ("<" up to and with the next ">"); 0 when no ">" follows.
size_t TagLength(std::string_view text, size_t at) {
    // The caller keeps `at` inside the text. In "<b>Hi" at 0 the ">" is at 2, giving length 3. An
    // unclosed "<" gives 0 and so counts as an ordinary character, while any "<" with a later ">"
    // is taken as a tag, whatever lies between.
    if (text[at] != '<') return 0;
    const size_t close = text.find('>', at + 1);
    return close == std::string_view::npos ? 0 : close - at + 1;
}

// The byte length of the UTF-8 sequence its lead byte starts (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
    // Tested from the highest range down, so each test needs only a lower bound: 0xC3 falls
    // through to 2, 0xE2 stops at 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// Must step through the text exactly as RevealedText does, or a finished tween would show too
// little. "<b>Hi</b>" gives 2 with richText and 9 without.
size_t RevealLength(std::string_view full, bool richText) {
    size_t count = 0;
    for (size_t at = 0; at < full.size();) {
        if (const size_t tag = richText ? TagLength(full, at) : 0) {
            at += tag;
            continue;
        }
        at += SequenceLength(static_cast<unsigned char>(full[at]));
        ++count;
    }
    return count;
}

std::string RevealedText(std::string_view full, size_t shown, bool richText) {
    size_t count = 0;
    size_t at = 0;
    while (at < full.size()) {
        if (const size_t tag = richText ? TagLength(full, at) : 0) {
            at += tag;
            continue;
        }
        // Tested after the tag skip, so tags right behind the last shown character are included.
        // For "<b>Hi</b>", 0 shown gives "<b>", 1 gives "<b>H" and 2 gives the whole string,
        // closing tag included.
        if (count == shown) break;
        at += SequenceLength(static_cast<unsigned char>(full[at]));
        ++count;
    }
    // A multi-byte character cut off at the end of the text can carry `at` past the size; the
    // minimum brings it back.
    return std::string(full.substr(0, std::min(at, full.size())));
}

TweenPtr TweenText(Text& text, std::string end, double duration, bool richText) {
    // Counted once here, before `end` is moved into the setter below.
    const float total = static_cast<float>(RevealLength(end, richText));
    // Cleared at once, so the old text does not stay visible until the first advance.
    text.text.clear();
    // The tweened value is the shown fraction, not the text, hence the constant start of 0 and the
    // end of 1.
    return Property<float>(
        text, 1.0f, duration, [](Text&) { return 0.0f; },
        [end = std::move(end), richText, total](Text& t, float part) {
            // Keeps a value outside 0 to 1 from reaching the conversion to size_t, where a
            // negative float would be undefined.
            const float clamped = std::clamp(part, 0.0f, 1.0f);
            // Adding 0.5 rounds to the nearest character: with 5 characters, a part of 0.5 gives
            // 3.0 and shows 3, and a part of 1 gives 5.5 and shows all 5.
            t.text = RevealedText(end, static_cast<size_t>(clamped * total + 0.5f), richText);
        });
}

}  // namespace engine
