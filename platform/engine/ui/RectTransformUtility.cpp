/*
 * Converts between screen points, world points and a rectangle's local space by meeting a ray with
 * the rectangle's plane. The local conversion and the containment test both build on
 * ScreenPointToWorldPointInRectangle, so a ray that misses the plane makes all three return false.
 * The out parameters are written only on success.
 */
#include "platform/engine/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/engine/ui/Canvas.h"

namespace engine {
namespace {

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
    // Without a camera the ray starts far down z: screen (200, 100) on an unrotated rectangle at z
    // 0 gives denom -1 and t 100000, hence world (200, 100, 0).
    Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray{{screen.x, screen.y, -100000.0f}, {0, 0, 1}};
    Vector3 normal = rect.Rotation() * Vector3{0, 0, -1};
    Vector3 onPlane = rect.Position();
    float denom = Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Dot(onPlane - ray.origin, normal) / denom;
    if (camera && t < 0) return false;
    world = ray.origin + ray.direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = rect.InverseTransformPoint(world).XY();
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::ScreenCentre(Node& node) {
    Canvas* canvas = Canvas::Nearest(&node);
    // Starts at the node itself and climbs until a canvas turns up, for nodes where Nearest finds
    // none.
    for (const Node* n = &node; !canvas && n; n = n->Parent()) canvas = n->GetComponent<Canvas>();
    if (canvas) canvas->RootCanvas()->ApplyScreen();
    // The rectangle's centre differs from the node's position unless the pivot is central: size
    // 100 by 40 with pivot (0, 0) gives (50, 20).
    const Vector2 centre = node.Rect().GetRect().Center();
    return WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, node.Rect().TransformPoint({centre.x, centre.y, 0}));
}

}  // namespace engine
