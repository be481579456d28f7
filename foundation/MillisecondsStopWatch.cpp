/*
 * Adds up frame time while counting and writes the label from it. The first update after a stop
 * zeroes the counters, so a stop and restart between two updates keeps the time.
 */
#include "foundation/MillisecondsStopWatch.h"

#include <cstdio>

#include "base/Conversions.h"
#include "platform/engine/Engine.h"

void MillisecondsStopWatch::ClearText() {
    if (engine::Text* label = TimeCount.Get()) label->text.clear();
}

void MillisecondsStopWatch::OnUpdate() {
    if (_active) {
        _cleared = false;
        if (const engine::Engine* e = GetEngine()) _timeSpend += static_cast<float>(e->DeltaTime());
        const int32_t s = base::ToInt32(_timeSpend);
        _hour = s / 3600;
        _minute = s % 3600 / 60;
        _second = s % 60;
        // The fraction left after the whole seconds: 75.25 gives minute 1, second 15 and 250 here.
        _milliseconds = base::ToInt32((_timeSpend - static_cast<float>(s)) * 1000.0f);
        if (engine::Text* label = TimeCount.Get()) {
            char text[32];
            std::snprintf(text, sizeof text, "%02d:%02d:%03d", _minute, _second, _milliseconds);
            label->text = text;
        }
    } else if (!_cleared) {
        _timeSpend = 0.0f;
        _hour = _minute = _second = _milliseconds = 0;
        _cleared = true;
    }
}
