/*
 * Scrolls a content node inside a view by dragging, inertia and elastic return, or by a normalized
 * position. The calculations work on two cached rectangles in the view's local space, which
 * UpdateBounds refreshes; CalculateOffset reads them as they are, so a refresh must come first.
 * Drags, the late update and the setters move the content through SetContentAnchoredPosition,
 * which enforces locked axes and raises onValueChanged. While a drag lasts, OnLateUpdate only
 * measures velocity; after release it uses that velocity to coast.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Axis 0 is x and 1 is y throughout; this form allows writing, the const one below also accepts
// temporaries.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

Node* ScrollRect::ViewNode() const {
    Node* v = viewport.Get();
    return v ? v : GetNode();
}

void ScrollRect::UpdateBounds() {
    Node* view = ViewNode();
    viewBounds_ = view->Rect().GetRect();
    Node* c = content.Get();
    if (!c) {
        // Equal bounds leave nothing hidden, so the normalized position reads 0 on both axes.
        contentBounds_ = viewBounds_;
        return;
    }
    // All four corners are carried into view space, so a rotated or scaled content gets the box
    // that encloses it.
    Matrix4x4 toView = view->Rect().WorldToLocalMatrix() * c->Rect().LocalToWorldMatrix();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& corner : c->Rect().GetLocalCorners()) {
        Vector3 p = toView.MultiplyPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect b{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // A content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 pivot = c->Rect().pivot;
    // For a view 300 wide and a content 100 wide the excess is 200: pivot 0 extends the box to the
    // right, pivot 1 to the left, and 0.5 by 100 on each side.
    if (float excess = viewBounds_.width - b.width; excess > 0) {
        b.x -= excess * pivot.x;
        b.width = viewBounds_.width;
    }
    if (float excess = viewBounds_.height - b.height; excess > 0) {
        b.y -= excess * pivot.y;
        b.height = viewBounds_.height;
    }
    contentBounds_ = b;
}

Vector2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float contentMin = At(contentBounds_.Min(), axis), viewMin = At(viewBounds_.Min(), axis);
        // With the view at 0 to 100 and the content at -50 to 250, 200 units are hidden and the
        // result is 50 / 200 = 0.25. When nothing is hidden, the branch below avoids the division
        // and reports only 0 or 1.
        float hidden = At(contentBounds_.Size(), axis) - At(viewBounds_.Size(), axis);
        if (hidden <= 0.0001f)
            At(out, axis) = viewMin > contentMin + 0.0001f ? 1.0f : 0.0f;
        else
            At(out, axis) = (viewMin - contentMin) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    // The axes move separately, so listeners can be called twice, first with only x changed.
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Node* c = content.Get();
    if (!c || std::isnan(value)) return;
    UpdateBounds();
    float hidden = At(contentBounds_.Size(), axis) - At(viewBounds_.Size(), axis);
    // The inverse of NormalizedPosition: 0.25 of 200 hidden units puts the content's lower edge 50
    // below the view's. The value is not clamped, so one outside 0 to 1 places the content past
    // its edge.
    float targetMin = At(viewBounds_.Min(), axis) - value * hidden;
    Vector2 position = c->Rect().anchoredPosition;
    float moved = At(position, axis) + targetMin - At(contentBounds_.Min(), axis);
    if (std::fabs(At(position, axis) - moved) <= 0.01f) return;
    At(position, axis) = moved;
    At(velocity, axis) = 0;
    SetContentAnchoredPosition(position);
}

// Returns the correction that makes the content cover the view again after a move by delta. If the
// left edge would land at 20 in a view starting at 0, x is -20. Locked axes yield 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 lo = contentBounds_.Min() + delta, hi = contentBounds_.Max() + delta;
    if (horizontal) {
        if (lo.x > viewBounds_.xMin())
            offset.x = viewBounds_.xMin() - lo.x;
        else if (hi.x < viewBounds_.xMax())
            offset.x = viewBounds_.xMax() - hi.x;
    }
    if (vertical) {
        if (hi.y < viewBounds_.yMax())
            offset.y = viewBounds_.yMax() - hi.y;
        else if (lo.y > viewBounds_.yMin())
            offset.y = viewBounds_.yMin() - lo.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Node* c = content.Get();
    if (!c) return;
    Vector2 current = c->Rect().anchoredPosition;
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->Rect().anchoredPosition = position;
    // Raised after the move and only for a real change; NormalizedPosition also refreshes the
    // cached bounds.
    onValueChanged.Invoke(NormalizedPosition());
}

bool ScrollRect::ScreenToView(Vector2 screen, Vector2& local) const {
    Node* view = ViewNode();
    Canvas* canvas = Canvas::Nearest(view);
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(view->Rect(), screen,
                                                                    canvas ? canvas->EventCamera() : nullptr, local);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // Measuring from the press position, not the current one, keeps the distance travelled before
    // the drag began. If the point cannot be projected, no drag starts.
    if (!ScreenToView(e.pressPosition, pointerStart_)) return;
    contentStart_ = content->Rect().anchoredPosition;
    velocity = {};
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging_ || e.button != PointerButton::Left || !content) return;
    Vector2 local;
    if (!ScreenToView(e.position, local)) return;
    UpdateBounds();
    // Computed from the start of the drag instead of step by step, so a skipped event loses no
    // movement.
    Vector2 position = contentStart_ + (local - pointerStart_);
    // The cached bounds belong to the current position, so the delta is taken from there. Only
    // Clamped applies the correction here; Elastic lets the content overshoot until release.
    Vector2 offset = CalculateOffset(position - content->Rect().anchoredPosition);
    if (movementType == MovementType::Clamped) position = position + offset;
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnEndDrag(const PointerEvent& e) {
    // Velocity is kept, so inertia can carry on from the drag.
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::OnLateUpdate() {
    Node* c = content.Get();
    if (!c) return;
    // Unscaled time keeps scrolling independent of the time scale.
    float dt = static_cast<float>(GetEngine()->UnscaledDeltaTime());
    UpdateBounds();
    Vector2 offset = CalculateOffset({});
    Vector2 position = c->Rect().anchoredPosition;
    if (!dragging_ && (!(offset == Vector2{}) || !(velocity == Vector2{}))) {
        for (int axis = 0; axis < 2; ++axis) {
            float off = At(offset, axis);
            if (movementType == MovementType::Elastic && off != 0) {
                // The exponential makes the return independent of frame rate: elasticity 0.1 and
                // dt 0.02 close about 18% of the gap. Zero or negative elasticity closes it at
                // once.
                float step = elasticity > 0 ? 1.0f - std::exp(-dt / elasticity) : 1.0f;
                float moved = off * step;
                // Snaps when less than half a unit would remain, as the exponential alone would
                // only approach the edge.
                if (std::fabs(off - moved) < 0.5f) moved = off;
                At(position, axis) += moved;
                At(velocity, axis) = 0;
            } else if (inertia) {
                // The rate is the share of velocity left after one second: at 0.25, half a second
                // halves it. Speeds below 1 become 0, so coasting comes to an end.
                At(velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity, axis)) < 1) At(velocity, axis) = 0;
                At(position, axis) += At(velocity, axis) * dt;
            } else {
                At(velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The bounds still describe the position before this step, so the whole step is passed
            // as the delta.
            Vector2 back = CalculateOffset(position - c->Rect().anchoredPosition);
            position = position + back;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 now = c->Rect().anchoredPosition;
        Vector2 v = (now - previousPosition_) * (1.0f / dt);
        // Smooths the measured speed: a dt of 0.02 moves velocity a fifth of the way to it, and
        // 0.1 or more replaces it.
        float f = std::min(1.0f, dt * 10);
        velocity = velocity + (v - velocity) * f;
    }
    // Recorded outside drags too, so a new drag's first measurement spans one frame.
    previousPosition_ = c->Rect().anchoredPosition;
}

void RegisterScrollRectType() {
    // The late-update phase matches the OnLateUpdate override, which does the coasting and the
    // elastic return.
    auto& t = ComponentRegistry::Instance().Register<ScrollRect>("engine::ScrollRect", PhaseLateUpdate);
    AddField(t, "content", &ScrollRect::content);
    AddField(t, "viewport", &ScrollRect::viewport);
    AddField(t, "horizontal", &ScrollRect::horizontal);
    AddField(t, "vertical", &ScrollRect::vertical);
    AddField(t, "movementType", &ScrollRect::movementType);
    AddField(t, "elasticity", &ScrollRect::elasticity);
    AddField(t, "inertia", &ScrollRect::inertia);
    AddField(t, "decelerationRate", &ScrollRect::decelerationRate);
}

}  // namespace engine
