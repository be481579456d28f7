#include "foundation/ui/DragItem.h"

// The engine skips handlers of disabled components; the checks keep direct calls to the same rule.
void DragItem::OnBeginDrag(const engine::PointerEvent& e) {
    if (IsActiveAndEnabled()) DragBeginEvent.Invoke(e);
}

void DragItem::OnDrag(const engine::PointerEvent& e) {
    if (IsActiveAndEnabled()) DragEvent.Invoke(e);
}

void DragItem::OnEndDrag(const engine::PointerEvent& e) {
    if (IsActiveAndEnabled()) DragEndEvent.Invoke(e);
}
