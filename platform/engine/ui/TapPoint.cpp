/*
 * Finds the screen point at which a node can be touched. TapPoint splits on IsUnderCanvas, which
 * counts a canvas on the node itself: such nodes give the centre of their rectangle, others go to
 * ColliderScreenPoint. That repeats the canvas test because it can also be called directly.
 */
#include "platform/engine/ui/TapPoint.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Raycaster.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace engine {

bool IsUnderCanvas(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (n->GetComponent<Canvas>()) return true;
    return false;
}

std::optional<Vector2> ColliderScreenPoint(const Engine& engine, Node& node) {
    if (IsUnderCanvas(node)) return std::nullopt;
    auto* collider = node.GetComponent<Collider2D>();
    if (!collider) collider = node.GetComponentInChildren<Collider2D>(true);
    if (!collider) return std::nullopt;
    // The first raycaster that is active and has an active camera on its own node decides; later
    // ones are not tried, even if the point falls off its screen.
    for (Physics2DRaycaster* raycaster : engine.FindComponents<Physics2DRaycaster>()) {
        auto* camera = raycaster->GetComponent<Camera>();
        if (!raycaster->IsActiveAndEnabled() || !camera || !camera->IsActiveAndEnabled()) continue;
        const RectTransform& rect = collider->GetNode()->Rect();
        return camera->WorldToScreenPoint(rect.TransformPoint({collider->offset.x, collider->offset.y, 0})).XY();
    }
    return std::nullopt;
}

std::optional<Vector2> TapPoint(const Engine& engine, Node& node) {
    if (IsUnderCanvas(node)) return RectTransformUtility::ScreenCentre(node);
    return ColliderScreenPoint(engine, node);
}

}  // namespace engine
