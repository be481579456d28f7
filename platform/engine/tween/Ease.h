#pragma once
// Eases: a fraction of a tween's duration (0..1) mapped to a fraction of the way from start to end.
// The names are exact, case included: "Linear"; for each of Sine, Quad, Cubic, Quart, Quint, Expo, Circ,
// Elastic, Back and Bounce the three forms "In<name>", "Out<name>" and "InOut<name>"; and "Flash",
// "InFlash", "OutFlash", "InOutFlash".
// - Back overshoots by `overshoot` (1.70158 by default); Elastic uses a period of 0.3 and amplitude 1.
// - Flash eases run a triangle wave of 2n - 1 strokes (up, down, up, ..., ending up) with n the overshoot
//   rounded (at least 1; the default gives 2), blended with the linear fraction by an envelope e:
//   value = t + (wave - t) * e, with e = 1 for Flash, t for InFlash (strokes grow), 1 - t for OutFlash (they
//   die out) and 1 - |2t - 1| for InOutFlash (strongest half way). All of them start at 0 and end at 1.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// The ease of an exact name, or none.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);
// The eased fraction of t (t is clamped to 0..1).
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
