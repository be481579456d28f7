/*
 * Finds the node under a screen point, trying graphics first and 2D colliders only when no graphic
 * is hit. Raycast applies the screen to the root canvases before either search, so the rectangles
 * are tested where they are currently placed. HitUi filters each graphic and ranks the survivors
 * against the best so far, while HitColliders ranks by depth from the camera. Both settle ties in
 * favour of the later candidate, so they depend on the order in which FindComponents returns
 * components.
 */
#include "platform/engine/ui/Raycaster.h"

#include "platform/engine/Camera.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/StencilMask.h"

namespace engine {
namespace {

// The walk starts at the node itself, so a mask on the graphic's own node clips it too. One
// enabled mask that misses the point is enough, which makes nested masks act as their
// intersection.
bool ClippedByMask(const Node* node, Vector2 screen, const Camera* camera) {
    for (const Node* n = node; n; n = n->Parent())
        for (RectMask2D* m : n->GetComponents<RectMask2D>())
            if (m->IsActiveAndEnabled() &&
                !RectTransformUtility::RectangleContainsScreenPoint(n->Rect(), screen, camera))
                return true;
    return false;
}

Node* HitUi(const Engine& engine, Vector2 screen) {
    Node* best = nullptr;
    bool bestOverlay = false;
    int bestOrder = 0;
    for (Graphic* g : engine.FindComponents<Graphic>()) {
        if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        Node* node = g->GetNode();
        Canvas* canvas = Canvas::Nearest(node);
        if (!canvas) continue;
        Canvas* root = canvas->RootCanvas();
        Camera* camera = canvas->EventCamera();
        if (!RectTransformUtility::RectangleContainsScreenPoint(node->Rect(), screen, camera)) continue;
        if (ClippedByMask(node, screen, camera) || !CanvasGroup::BlocksRaycastsAt(node)) continue;
        if (!Mask::DrawsAt(*g, screen, camera)) continue;
        // The mode is read from the root canvas but the order from the nearest one. A canvas
        // without an event camera ranks as an overlay, and sorting order counts only within the
        // same group: an overlay of order 0 beats a camera canvas of order 10.
        bool overlay = root->renderMode == RenderMode::ScreenSpaceOverlay || !camera;
        int order = canvas->EffectiveSortingOrder();
        // Later in hierarchy order is in front, so ties go to the later graphic.
        if (!best || (overlay && !bestOverlay) || (overlay == bestOverlay && order >= bestOrder)) {
            best = node;
            bestOverlay = overlay;
            bestOrder = order;
        }
    }
    return best;
}

Node* HitColliders(const Engine& engine, Vector2 screen) {
    Node* best = nullptr;
    float bestDistance = 0;
    for (Physics2DRaycaster* r : engine.FindComponents<Physics2DRaycaster>()) {
        auto* camera = r->GetComponent<Camera>();
        if (!r->IsActiveAndEnabled() || !camera || !camera->IsActiveAndEnabled()) continue;
        for (Collider2D* c : engine.FindComponents<Collider2D>()) {
            if (!c->IsActiveAndEnabled()) continue;
            const RectTransform& t = c->GetNode()->Rect();
            Vector3 world;
            if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(t, screen, camera, world)) continue;
            // Going to the node's own space removes its rotation and scale, and subtracting the
            // offset puts the shape's centre at the origin, as ContainsLocal expects.
            Vector2 local = t.InverseTransformPoint(world).XY();
            if (!c->ContainsLocal(local - c->offset)) continue;
            // Each depth is measured by the camera that made the hit, and depths from several
            // cameras compete directly.
            float distance = camera->WorldToScreenPoint(world).z;
            if (!best || distance <= bestDistance) {
                best = c->GetNode();
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    // Edges count as inside: a width of 1 accepts x from -0.5 to 0.5.
    return p.x >= -size.x * 0.5f && p.x <= size.x * 0.5f && p.y >= -size.y * 0.5f && p.y <= size.y * 0.5f;
}

bool CircleCollider2D::ContainsLocal(Vector2 p) const { return p.x * p.x + p.y * p.y <= radius * radius; }

PointerHit UiRaycaster::Raycast(const Engine& engine, Vector2 screen) {
    for (Canvas* c : engine.FindComponents<Canvas>())
        if (c->IsRootCanvas()) c->ApplyScreen();
    if (Node* ui = HitUi(engine, screen)) return {ui, true};
    // When nothing is hit the node is null and the UI flag false, so callers must test the node.
    return {HitColliders(engine, screen), false};
}

void RegisterRaycastTypes() {
    auto& registry = ComponentRegistry::Instance();
    // Each concrete collider registers the inherited offset itself.
    auto& box = registry.Register<BoxCollider2D>("engine::BoxCollider2D", PhaseNone);
    AddField(box, "offset", &BoxCollider2D::offset);
    AddField(box, "size", &BoxCollider2D::size);
    auto& circle = registry.Register<CircleCollider2D>("engine::CircleCollider2D", PhaseNone);
    AddField(circle, "offset", &CircleCollider2D::offset);
    AddField(circle, "radius", &CircleCollider2D::radius);
    registry.Register<Physics2DRaycaster>("engine::Physics2DRaycaster", PhaseNone);
    registry.Register<GraphicRaycaster>("engine::GraphicRaycaster", PhaseNone);
}

}  // namespace engine
