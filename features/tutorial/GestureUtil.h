#pragma once
// The touch reader on the tutorial hole's touch area: a press released without a drag is a click; a drag
// reports one direction per press, once the pointer is at least MoveDistance from the press point and at least
// a fourteenth of the screen width along an axis (horizontal first).

#include <cstdint>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"

enum class DragDirection : int32_t { Up = 0, Left = 1, Right = 2, Down = 3 };

class GestureUtil : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
public:
    static constexpr float MoveDistance = 10.0f;

    static inline Event<> OnClick;
    // The direction and the press point in screen coordinates.
    static inline Event<DragDirection, engine::Vector2> OnDragged;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    int32_t MoveDelta() const { return _moveDelta; }

    static void ResetStaticFields() {
        OnClick.Clear();
        OnDragged.Clear();
    }
    static void RegisterType();

protected:
    void OnCreate() override;

private:
    engine::Vector2 _pressPosition;
    engine::Vector2 _pressScreenPoint;
    bool _dragBegan = false;
    bool _dragReported = false;
    int32_t _moveDelta = 0;
};
