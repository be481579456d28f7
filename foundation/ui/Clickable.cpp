/*
 * Turns pointer presses into a tap or a long press, raised through the two static events with the
 * object as argument. A press records its position and time, the update watches for a long press,
 * and the release raises a tap unless a long press came first.
 */
#include "foundation/ui/Clickable.h"

#include "platform/engine/Engine.h"

namespace {

engine::Input* CurrentInput() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->GetInput() : nullptr;
}

}  // namespace

bool Clickable::IsNotPointerOverUi(int index) {
    engine::Input* input = CurrentInput();
    if (!input) return true;
    // An index with no touch behind it counts as clear of the interface.
    if (index < 0 || static_cast<size_t>(index) >= input->TouchCount()) return true;
    return !input->IsPointerOverUI(input->GetTouch(static_cast<size_t>(index)).fingerId);
}

bool Clickable::IsNotFingerHold() {
    engine::Input* input = CurrentInput();
    return !input || input->TouchCount() == 0;
}

bool Clickable::IsOneFingerHold() {
    engine::Input* input = CurrentInput();
    return input && input->TouchCount() == 1 && IsNotPointerOverUi(0);
}

bool Clickable::IsTwoFingersHold() {
    engine::Input* input = CurrentInput();
    return input && input->TouchCount() == 2 && IsNotPointerOverUi(0) && IsNotPointerOverUi(1);
}

// Three or more fingers fail all three tests and give false.
bool Clickable::NotPointerOverUi() { return IsNotFingerHold() || IsOneFingerHold() || IsTwoFingersHold(); }

void Clickable::OnPointerDown(const engine::PointerEvent& e) {
    pressPosition_ = e.position;
    if (EnableLongPress) {
        pressing_ = true;
        pressStartTime_ = GetEngine() ? GetEngine()->Time() : 0.0;
    }
}

void Clickable::OnUpdate() {
    if (!EnableLongPress || !pressing_ || !NotPointerOverUi()) return;
    engine::Engine* e = GetEngine();
    if (!e) return;
    // Moving too far ends the long press for this press, even if the pointer comes back.
    if ((e->GetInput().PointerPosition() - pressPosition_).Magnitude() > MouseDragDistance) {
        pressing_ = false;
        pressStartTime_ = 0;
        return;
    }
    if (e->Time() - pressStartTime_ >= LongPressTime) {
        pressing_ = false;
        pressStartTime_ = 0;
        // Remembered until the release, which then raises no click.
        longPressed_ = true;
        LongPressEvent.Invoke(this);
    }
}

void Clickable::OnPointerUp(const engine::PointerEvent& e) {
    pressing_ = false;
    pressStartTime_ = 0;
    if (longPressed_) {
        longPressed_ = false;
        return;
    }
    // Only the end points are compared, and exactly 15 pixels still counts as a tap.
    if ((e.position - pressPosition_).Magnitude() <= MouseDragDistance) ClickEvent.Invoke(this);
}
