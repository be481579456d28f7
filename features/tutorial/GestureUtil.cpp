/*
 * Turns the press, drag and release events of one touch into two static events, a click or a drag
 * direction. The press resets two flags that the later events share, so each touch is judged from
 * its own press point alone.
 */
#include "features/tutorial/GestureUtil.h"

#include <cmath>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

std::string Describe(const engine::PointerEvent& event) {
    return " position (" + std::to_string(event.position.x) + ", " + std::to_string(event.position.y) + ") press (" +
           std::to_string(event.pressPosition.x) + ", " + std::to_string(event.pressPosition.y) + ")";
}

}  // namespace

void GestureUtil::OnCreate() {
    engine::Engine* engine = GetEngine();
    // Integer division: a width of 1080 gives 77.
    _moveDelta = engine ? engine->GetApplication().ScreenWidth() / 14 : 0;
}

void GestureUtil::OnPointerDown(const engine::PointerEvent& event) {
    _dragBegan = false;
    _dragReported = false;
    _pressPosition = event.position;
    // Pointer positions are screen points already, whatever camera the press went through.
    _pressScreenPoint = event.position;
    engine::Log::Debug("GestureUtil OnPointerDown:" + Describe(event));
}

void GestureUtil::OnDrag(const engine::PointerEvent& event) {
    const engine::Vector2 delta = event.position - _pressPosition;
    // Measured from the press point, not from the previous event, so slow movement adds up.
    if (std::sqrt(delta.x * delta.x + delta.y * delta.y) < MoveDistance || _dragReported) return;
    // Set before the axis test: a drag past MoveDistance but short of _moveDelta on both axes
    // reports no direction, yet its release is no longer a click. With _moveDelta 77, an offset of
    // (30, 80) reports Up.
    _dragBegan = true;
    const auto moveDelta = static_cast<float>(_moveDelta);
    DragDirection direction;
    if (delta.x >= moveDelta)
        direction = DragDirection::Right;
    else if (delta.x <= -moveDelta)
        direction = DragDirection::Left;
    else if (delta.y >= moveDelta)
        direction = DragDirection::Up;
    else if (delta.y <= -moveDelta)
        direction = DragDirection::Down;
    else
        return;
    _dragReported = true;
    OnDragged.Invoke(direction, _pressScreenPoint);
}

void GestureUtil::OnPointerUp(const engine::PointerEvent& event) {
    engine::Log::Debug("GestureUtil OnPointerUp:" + Describe(event));
    if (!_dragBegan) OnClick.Invoke();
}

void GestureUtil::RegisterType() {
    engine::ComponentRegistry::Instance().Register<GestureUtil>("GestureUtil", engine::PhaseNone);
}
