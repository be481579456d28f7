#pragma once
// Shows elapsed scaled time as "mm:ss:fff" (hours are counted but not shown, so minutes wrap after 59).
// Stopping zeroes the counters at the next frame; the label keeps its text until ClearText.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class MillisecondsStopWatch : public engine::Component {
public:
    engine::Ref<engine::Text> TimeCount;

    void StartCount() { _active = true; }
    void StopCount() { _active = false; }
    void ClearText();

    bool Counting() const { return _active; }
    float TimeSpend() const { return _timeSpend; }

protected:
    void OnUpdate() override;

private:
    int32_t _hour = 0;
    int32_t _minute = 0;
    int32_t _second = 0;
    int32_t _milliseconds = 0;
    bool _active = false;
    bool _cleared = false;
    float _timeSpend = 0.0f;
};
