#pragma once
// A scroll view: a content rectangle moved inside a viewport (the scroll view's own rectangle when none is
// set) by drags, inertia and code.
//
// - Bounds are compared in the viewport's space; a content smaller than the viewport counts as the
//   viewport's size (placed by the content's pivot).
// - `normalizedPosition`: (0, 0) shows the content's lower-left end, (1, 1) its upper-right end; along an axis
//   where the content fits, it reads 0 (or 1 when the content's start is below the view's start). The setter
//   moves the content and, when that changes the content's position, raises `onValueChanged` with the new
//   normalised position inside the call (setting the same value raises nothing). Every other move of the
//   content (drags, inertia, elastic return) raises it too.
// - Movement types: Unrestricted 0 (no bounds), Elastic 1 (a drag may pull past the ends; released, the
//   content returns with a smooth exponential approach of time constant `elasticity`), Clamped 2 (the content
//   stops at its ends).
// - Inertia: after a drag the content keeps the drag's velocity, which decays by `decelerationRate` per
//   second and stops below 1 unit per second. `StopMovement` ends it.
// - Drags with the primary button move the content by the pointer's movement since the press (the drag
//   threshold's distance included) in the viewport's space, on the enabled axes only.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"

namespace engine {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<Node> content;
    Ref<Node> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Event<Vector2> onValueChanged;

    Vector2 velocity;

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void StopMovement() { velocity = {}; }
    bool Dragging() const { return dragging_; }
    // The viewport's node (this node when none is set).
    Node* ViewNode() const;

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void SetNormalizedPosition(float value, int axis);
    void UpdateBounds();
    // How far the content must move to be back inside its bounds after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    bool ScreenToView(Vector2 screen, Vector2& local) const;

    Rect viewBounds_;
    Rect contentBounds_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
};

void RegisterScrollRectType();

}  // namespace engine
