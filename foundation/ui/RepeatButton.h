#pragma once
// A press-and-hold button: ClickDown when the pointer goes down, Press repeated while it is held (at a fixed
// interval, or at one that shrinks after each Press), Release when it goes up. Times are real time, so the
// game's time scale and pauses do not change them.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"

class RepeatButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    bool Interactive = true;
    bool InvokeOnce = false;  // at most one Press per hold
    float Interval = 0.1f;
    bool IsAcceleration = false;
    float SlowValue = 0.1f;          // first interval of an accelerating hold
    float FastValue = 0.1f;          // smallest interval of an accelerating hold
    float AccelerationValue = 0.0f;  // fraction by which the interval shrinks after each Press

    Event<> ClickDown;
    Event<> Press;
    Event<> Release;
    engine::Vector2 Position;  // screen position of the last pointer event

    void RemoveAddListener();

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    // The pointer left the button while held: the hold ends without Release.
    void OnPointerExit(const engine::PointerEvent& e);

protected:
    void OnUpdate() override;
    void OnDisable() override { pressed_ = false; }

private:
    double Now() const;
    // Ends the hold (when interactive: true).
    bool EndHold(const engine::PointerEvent& e);

    bool pressed_ = false;
    bool invoked_ = false;
    double lastTime_ = 0;
    float currentInterval_ = 0;
};
