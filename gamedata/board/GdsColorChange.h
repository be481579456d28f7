#pragma once
// A unit tint (table "ColorChange"): colour steps played one after another.

#include <cstdint>
#include <memory>
#include <vector>

#include "gamedata/rules/ColorChange.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsColorChange : public GdsAbstractBase {
public:
    // Seconds per frame of a step, in single precision as the tint player uses it.
    static constexpr float SecondsPerFrame = 0.016666668f;

    GdsColorChange() = default;
    // Steps from "colors"; TotalDuration is their summed frames.
    explicit GdsColorChange(const GdsJsonRow& row);

    std::vector<std::shared_ptr<ColorChange>> Colors;  // key 3
    int32_t TotalDuration = 0;                         // key 4, frames; stored in the binary form

    // The length of one step and of the whole tint, as the player lays the steps end to end.
    static float StepSeconds(int32_t frames) { return static_cast<float>(frames) * SecondsPerFrame; }
    float TotalSeconds() const;
};
