#pragma once
// Forwards the drags of its node: a drag that starts on the node raises DragBeginEvent, every move DragEvent
// and the release DragEndEvent, each with the pointer data. A disabled component raises nothing.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"

class DragItem : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    Event<const engine::PointerEvent&> DragBeginEvent;
    Event<const engine::PointerEvent&> DragEvent;
    Event<const engine::PointerEvent&> DragEndEvent;

    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;
};
