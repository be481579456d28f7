/*
 * Pointer events open and close a hold through pressed_, and OnUpdate turns an open hold into
 * Press events by comparing real time with lastTime_.
 */
#include "foundation/ui/RepeatButton.h"

#include <algorithm>

#include "platform/engine/Engine.h"

double RepeatButton::Now() const {
    const engine::Engine* e = GetEngine();
    return e ? e->RealtimeSinceStartup() : 0.0;
}

void RepeatButton::RemoveAddListener() {
    ClickDown.Clear();
    Press.Clear();
    Release.Clear();
}

void RepeatButton::OnPointerDown(const engine::PointerEvent& e) {
    if (!Interactive) return;
    pressed_ = true;
    currentInterval_ = SlowValue;
    lastTime_ = Now();
    Position = e.position;
    ClickDown.Invoke();
}

bool RepeatButton::EndHold(const engine::PointerEvent& e) {
    if (!Interactive) return false;
    invoked_ = false;
    pressed_ = false;
    Position = e.position;
    return true;
}

void RepeatButton::OnPointerUp(const engine::PointerEvent& e) {
    if (EndHold(e)) Release.Invoke();
}

void RepeatButton::OnPointerExit(const engine::PointerEvent& e) { EndHold(e); }

void RepeatButton::OnUpdate() {
    if ((InvokeOnce && invoked_) || !Interactive || !pressed_) return;
    const double now = Now();
    const float interval = IsAcceleration ? currentInterval_ : Interval;
    if (now - lastTime_ <= interval) return;
    // Restarts from now rather than adding the interval, so a long frame yields one Press and no
    // burst to catch up.
    lastTime_ = now;
    invoked_ = true;
    // With SlowValue 0.5, FastValue 0.1 and AccelerationValue 0.2 the waits run 0.5, 0.4, 0.32 and
    // so on, down to 0.1.
    if (IsAcceleration) currentInterval_ = std::max(FastValue, currentInterval_ - currentInterval_ * AccelerationValue);
    Press.Invoke();
}
