/*
 * Inverts the not-over-interface test into the controller's flag each frame; without a controller
 * it does nothing.
 */
#include "ui/widgets/UiFingersHoldDefine.h"

#include "foundation/ui/Clickable.h"

void UiFingersHoldDefine::OnEndOfFrame() {
    if (engine::TouchInputController* controller = TouchInputController.Get())
        controller->IsInputOnLockedArea = !Clickable::NotPointerOverUi();
}
