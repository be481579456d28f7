/*
 * Turns engine input into two static events, a tap on this button and a touch outside it. Taps
 * come from the shared Clickable event, while a routine that runs each frame while the component
 * is enabled looks for releases and checks them against the flags set by the pointer handlers.
 */
#include "features/quest/QuestClickableButton.h"

#include "foundation/ui/Clickable.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

void QuestClickableButton::OnEnable() {
    // The handler holds a bare pointer to this component, so the subscription has to end in
    // OnDisable.
    clickSubscription_ = Clickable::ClickEvent.Subscribe([this](Clickable* clicked) { OnClickableClick(clicked); });
    StartRoutine(TouchOutRoutine());
}

void QuestClickableButton::OnDisable() {
    clickSubscription_ = {};
    StopAllRoutines();
    // A press left over from before the deactivation must not count after the next enable.
    _mouseDown = false;
    _mouseUp = false;
}

void QuestClickableButton::OnClickableClick(Clickable* clicked) {
    // The event is shared by the clickables, so taps on others arrive here too and are dropped.
    if (!clicked || clicked != ButtonClickable.Get()) return;
    if (!Clickable::NotPointerOverUi()) return;
    ClickEvent.Invoke(this);
}

void QuestClickableButton::OnPointerDown(const engine::PointerEvent& e) {
    _mouseDown = true;
    downPosition_ = e.position;
}

void QuestClickableButton::OnPointerUp(const engine::PointerEvent&) {
    if (_mouseDown) _mouseUp = true;
}

engine::Routine QuestClickableButton::TouchOutRoutine() {
    // The frame of the enabling is skipped, so a release in it is not taken for a touch outside.
    co_await engine::NextFrame();
    while (true) {
        engine::Engine* engine = GetEngine();
        if (engine && engine->GetInput().PointerUp()) {
            // A release whose press began here is this button's own; any other one is a touch outside it.
            if (!_mouseDown && !_mouseUp) TouchOutColliderEvent.Invoke(this);
        } else {
            _mouseDown = false;
            _mouseUp = false;
        }
        co_await engine::NextFrame();
    }
}

void QuestClickableButton::Register() {
    auto& type =
        engine::ComponentRegistry::Instance().Register<QuestClickableButton>("QuestClickableButton", engine::PhaseNone);
    engine::AddField(type, "ButtonClickable", &QuestClickableButton::ButtonClickable);
}
