#pragma once
// Makes an interface element a source of float tips: a press on the element followed by the release of the
// primary pointer (anywhere), with the element where it was at the press, is a tap; a tap raises
// ClickDownEvent with the element's alignment and distances for the screen that fills the tip.

#include <cstdint>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"

// On which side of the tapped element a float tip goes.
enum class FloatViewAlignmentType : int32_t {
    TopLeft = 0,
    TopMiddle = 1,
    TopRight = 2,
    MiddleLeft = 3,
    Middle = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomMiddle = 7,
    BottomRight = 8,
};

class FloatTarget : public engine::Component, public engine::IPointerDownHandler {
public:
    ::FloatViewAlignmentType FloatViewAlignmentType = ::FloatViewAlignmentType::TopMiddle;
    float DisX = 0;
    float DisY = 0;

    // (alignment, x distance, y distance) on a tap.
    Event<::FloatViewAlignmentType, float, float> ClickDownEvent;

    void OnPointerDown(const engine::PointerEvent& e) override;

protected:
    void OnUpdate() override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
    engine::Vector3 pressPosition_;
};
