#pragma once
// The team figures both editor panels show: the power counted from its old to its new value over 0.4 s with
// the animator's "Down" or "Up" trigger, and the cost against the player's limit as "cost/limit".

#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/tween/Tween.h"

namespace team_power_display {

// Appends the count to `sequence`, starting a new one when the old has run to its end.
void CountPower(engine::SequencePtr& sequence, const engine::Ref<engine::Text>& text,
                const engine::Ref<engine::Animator>& animator, int32_t oldPower, int32_t newPower);

void ShowCost(const engine::Ref<engine::Text>& text, int32_t cost);

}  // namespace team_power_display
