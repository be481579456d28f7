#pragma once

#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tweens.h"

// The level number's pulse when an experience preview reaches a new level; a pulse still running is stopped and
// its scale put back first. Shared by the hero and troop level-up pages.
inline void PlayLevelPulse(engine::Text& level, engine::TweenPtr& pulse, float scale, double upTime, double downTime) {
    if (pulse) {
        level.GetNode()->Rect().localScale = {1, 1, 1};
        pulse->Kill();
    }
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::TweenScale(*level.GetNode(), scale, upTime));
    sequence->Append(engine::TweenScale(*level.GetNode(), 1.0f, downTime));
    pulse = sequence;
}
