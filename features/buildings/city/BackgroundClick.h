#pragma once
// The catcher of taps on the empty ground of the city: one frame after a press, when no touch is over the
// interface and no tutorial guide runs, every building is unselected.

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Routine.h"

class BackgroundClick : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(const engine::PointerEvent& e) override;

private:
    engine::Routine UnselectNextFrame();
};
