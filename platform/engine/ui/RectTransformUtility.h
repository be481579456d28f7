#pragma once
// Screen points and rectangles. A null camera means an overlay canvas: screen pixels are world units and the
// screen point lies on the rectangle's plane straight along z. With a camera, the ray through the screen
// point meets the rectangle's plane (false when it runs parallel to it or the plane is behind the camera).

#include "platform/engine/Camera.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"

namespace engine {

struct RectTransformUtility {
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                   Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                   Vector2& local);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
    // The screen point at the centre of a node's rectangle, seen through the event camera of its canvas (an
    // inactive node's canvas too); the root canvas is placed on the screen first, so a tap aimed there lands
    // where the node is drawn.
    static Vector2 ScreenCentre(Node& node);
};

}  // namespace engine
