#pragma once
// A scene object (a building, a map plot, a monster on the board) that reports a tap and, when enabled, a
// long press through two static events for every clickable object; subscribers compare the object with their
// own. The static queries tell whether the fingers now on the screen are clear of the interface.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"

class Clickable : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static inline Event<Clickable*> ClickEvent;
    static inline Event<Clickable*> LongPressEvent;
    static void ResetStaticFields() {
        ClickEvent.Clear();
        LongPressEvent.Clear();
    }

    static constexpr float MouseDragDistance = 15.0f;  // screen pixels a tap or long press may move
    bool EnableLongPress = false;
    float LongPressTime = 1.0f;  // game seconds

    static bool IsNotPointerOverUi(int index);
    static bool IsNotFingerHold();
    static bool IsOneFingerHold();
    static bool IsTwoFingersHold();
    // No finger down, or one or two fingers all clear of the interface.
    static bool NotPointerOverUi();

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

protected:
    void OnUpdate() override;

private:
    engine::Vector2 pressPosition_;
    bool pressing_ = false;
    double pressStartTime_ = 0;
    bool longPressed_ = false;
};
