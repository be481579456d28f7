#pragma once
// A cross-fade into an animator state. The headless engine draws nothing between two states, so the fade
// enters the state at once from its start (its events from there on run as usual); the duration is kept in the
// call for the callers' sake and has no effect.

#include <cstdint>
#include <string_view>

#include "platform/engine/anim/Animator.h"

namespace engine {

inline void CrossFade(Animator& animator, std::string_view state, float /*normalizedTransitionDuration*/,
                      int32_t layer = -1) {
    animator.Play(state, layer, 0);
}

}  // namespace engine
