#pragma once
// A countdown or count-up of seconds on the node's text, one step per second of server time: a frame in which
// the server clock moved on by several seconds still moves the count by one. Reaching 0 stops it and runs the
// end action; reaching the maximum stops it without.

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class ShowTimeText : public engine::Component {
public:
    // Template data: the number of time units shown.
    int32_t TimeShowAccuracyX = 2;

    // Shows `seconds` (a negative value counts as 0) and, with isUpdate, counts from it; 0 runs the end action
    // at once and does not count.
    void SetTime(int64_t seconds, bool isUpdate, std::function<void()> endEvent, bool increasing);
    // Counts down from `seconds` and runs `end` at 0. A count that is already over shows 0 and runs nothing, so a
    // page whose renewal time has passed does not ask the server again on every reply.
    void CountDown(int64_t seconds, std::function<void()> end);
    // The count stops at this value (-1: no maximum).
    void SetMaxTime(int64_t maxTime) { _maxTime = maxTime; }
    // The server time now, in seconds.
    static int64_t ClientTime();

    int64_t Seconds() const { return _seconds; }
    bool IsUpdate() const { return _isUpdate; }

protected:
    void OnUpdate() override;

private:
    void CacheTexts();
    void WriteAll(const std::string& text);

    engine::Ref<engine::Text> _text;
    engine::Ref<engine::TextMesh> _textMesh;
    engine::Ref<engine::AdvancedText> _advancedText;
    engine::Ref<engine::AdvancedTextUi> _advancedTextUi;
    int64_t _seconds = 0;
    bool _isUpdate = false;
    int64_t _lastTime = 0;
    std::function<void()> _endEvent;
    bool _increasing = false;
    int64_t _maxTime = -1;
};
