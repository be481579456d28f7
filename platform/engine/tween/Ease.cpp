/*
 * Computes eased fractions and maps eases to their names and back. EaseValue clamps t, handles
 * Linear and the Flash eases apart, and finds the curve of the others by arithmetic on the enum
 * value: three neighbouring values make a family, and Family derives the out and in-out forms from
 * the "in" curve. The enum order, kNames and the switch in EaseValue therefore have to change
 * together.
 */
#include "platform/engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

// EaseName indexes this table by enum value, so the entries must stay in the order of the enum,
// without gaps.
constexpr std::array<std::pair<Ease, std::string_view>, 35> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},
    {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},
    {Ease::InOutFlash, "InOutFlash"},
}};

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas with their lowest points at 0, 0.75, 0.9375 and 0.984375. Neighbouring arcs meet
// at 1: at t = 1/d the first gives n/d² = 1, and the second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The formula does not land exactly on 1: at t = 1 it would give about 1.0005, so the ends are
    // returned directly.
    if (t <= 0 || t >= 1) return t;
    constexpr float p = 0.3f;
    return std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * (2 * kPi) / p) + 1;
}

// In, out and in-out forms of a curve given as its "in" form.
template <typename In>
float Family(int form, float t, In in) {
    switch (form) {
        case 0:
            return in(t);
        case 1:
            return 1 - in(1 - t);
        default:
            // Each half runs the curve at double speed and half height; they meet at 0.5 because
            // in(1) is 1.
            return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

float FlashValue(Ease ease, float t, float overshoot) {
    int n = static_cast<int>(std::lround(overshoot));
    if (n < 1) n = 1;
    int strokes = 2 * n - 1;
    float x = t * static_cast<float>(strokes);
    int stroke = static_cast<int>(x);
    // Keeps the very end in the last stroke, which rises to 1, instead of opening another that
    // falls.
    if (stroke >= strokes) stroke = strokes - 1;
    float within = x - static_cast<float>(stroke);
    // Even strokes rise and odd ones fall. With 3 strokes, t = 0.4 gives x = 1.2, stroke 1 and
    // wave 0.8; Flash returns 0.8, InFlash 0.4 + 0.4 * 0.4 = 0.56.
    float wave = stroke % 2 == 0 ? within : 1 - within;
    float envelope = 1;
    if (ease == Ease::InFlash) envelope = t;
    if (ease == Ease::OutFlash) envelope = 1 - t;
    if (ease == Ease::InOutFlash) envelope = 1 - std::fabs(2 * t - 1);
    return t + (wave - t) * envelope;
}

}  // namespace

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [ease, text] : kNames)
        if (text == name) return ease;
    return std::nullopt;
}

std::string_view EaseName(Ease ease) { return kNames[static_cast<size_t>(ease)].second; }

float EaseValue(Ease ease, float t, float overshoot) {
    // Written as a negation so that NaN becomes 0 too.
    if (!(t > 0)) t = 0;
    if (t > 1) t = 1;
    if (ease == Ease::Linear) return t;
    if (ease >= Ease::Flash) return t >= 1 ? 1 : FlashValue(ease, t, overshoot);
    // OutCubic has the value 8, so index is 7, family 2 and form 1: 1 - (1 - t)³, which is 0.875
    // at t = 0.5.
    int index = static_cast<int>(ease) - 1;
    int family = index / 3;
    int form = index % 3;
    switch (family) {
        case 0:
            return Family(form, t, [](float x) { return 1 - std::cos(x * kPi / 2); });
        case 1:
            return Family(form, t, [](float x) { return x * x; });
        case 2:
            return Family(form, t, [](float x) { return x * x * x; });
        case 3:
            return Family(form, t, [](float x) { return x * x * x * x; });
        case 4:
            return Family(form, t, [](float x) { return x * x * x * x * x; });
        case 5:
            // The power alone would give about 0.001 at x = 0, so the curve would not start at 0.
            return Family(form, t, [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); });
        case 6:
            return Family(form, t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        case 7:
            // Elastic and Bounce are written as "out" curves; mirroring them here gives the "in"
            // form that Family expects, and its out form mirrors them back.
            return Family(form, t, [](float x) { return 1 - OutElastic(1 - x); });
        case 8:
            // Negative while x is below overshoot / (overshoot + 1), about 0.63 by default; this
            // is the pull backwards.
            return Family(form, t, [overshoot](float x) { return x * x * ((overshoot + 1) * x - overshoot); });
        default:
            return Family(form, t, [](float x) { return 1 - OutBounce(1 - x); });
    }
}

}  // namespace engine
