/*
 * Turns a press on the node and a later pointer release into one tap. The press stores the node's
 * position, the frame update waits for the release, and the tap reads the public settings as they
 * stand at that moment.
 */
#include "foundation/ui/FloatTarget.h"

#include "foundation/I18N.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

void FloatTarget::OnPointerDown(const engine::PointerEvent&) {
    pressPosition_ = GetNode()->Rect().Position();
    pressed_ = true;
}

void FloatTarget::OnUpdate() {
    if (!pressed_ || !GetEngine()->GetInput().PointerUp()) return;
    // Cleared before the position test, so a rejected release also ends the press and the next tap
    // needs a new pointer down.
    pressed_ = false;
    // An element that was scrolled or moved since the press was not tapped.
    if (!(GetNode()->Rect().Position() == pressPosition_)) return;
    Tap();
}

void FloatTarget::Tap() {
    if (UsedSimpleSetting) {
        if (!ShowSimpleFloatTip) return;
        const std::string title = TitleI18N.empty() ? std::string() : I18N::GetString(TitleI18N);
        const std::string desc = DescI18N.empty() ? std::string() : I18N::GetString(DescI18N);
        ShowSimpleFloatTip(*GetNode(), IsFat, title, desc, FloatViewAlignmentType, DisX, DisY);
        return;
    }
    if (ClickDownEvent) ClickDownEvent(FloatViewAlignmentType, DisX, DisY);
}
