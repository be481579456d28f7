#pragma once
// A frames-per-second label: counts the frames of each half second of real time and shows twice the count.
// Its top-level node survives scene loads.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class UpdateFrame : public engine::Component {
public:
    static constexpr double FpsMeasurePeriod = 0.5;
    static constexpr const char* Display = "{0} FPS";

    // Set in scene data.
    engine::Ref<engine::Text> MText;

    int32_t CurrentFps() const { return _mCurrentFps; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    int32_t _mFpsAccumulator = 0;
    double _mFpsNextPeriod = 0;
    int32_t _mCurrentFps = 0;
};
