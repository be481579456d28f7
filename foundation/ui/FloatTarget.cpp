#include "foundation/ui/FloatTarget.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

void FloatTarget::OnPointerDown(const engine::PointerEvent&) {
    pressPosition_ = GetNode()->Rect().Position();
    pressed_ = true;
}

void FloatTarget::OnUpdate() {
    if (!pressed_ || !GetEngine()->GetInput().PointerUp()) return;
    pressed_ = false;
    // An element that was scrolled or moved since the press was not tapped.
    if (!(GetNode()->Rect().Position() == pressPosition_)) return;
    ClickDownEvent.Invoke(FloatViewAlignmentType, DisX, DisY);
}
