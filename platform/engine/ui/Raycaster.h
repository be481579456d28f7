#pragma once
// What a screen point hits.
//
// The UI: among the active, enabled graphics with the raycast flag under an enabled canvas, those whose
// rectangle holds the point (through the canvas's event camera), not clipped by a `RectMask2D` above them and
// not under a canvas group that stops blocking raycasts, and drawn there by the stencil masks above them
// (ui/StencilMask.h). The front-most wins: overlay canvases before the
// others, then the higher sort order, then the later in hierarchy order (depth-first, scene order).
// Scene objects: 2D box and circle colliders, seen by cameras that carry a `Physics2DRaycaster`; the point
// becomes a world point on the collider's plane through the camera, and the nearest collider to the camera
// wins (then the later in hierarchy order). A UI hit always wins over a collider hit.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"

namespace engine {

class Engine;

class Collider2D : public Component {
public:
    Vector2 offset;
    // True when the point (in the node's own space) lies inside.
    virtual bool ContainsLocal(Vector2 local) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    bool ContainsLocal(Vector2 local) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool ContainsLocal(Vector2 local) const override;
};

// On a camera's node: lets that camera's view hit 2D colliders.
class Physics2DRaycaster : public Component {};

// The touch receiver of a nested canvas that draws on its own sorting layer. The UI raycast already reaches
// every canvas's graphics, so the receiver only records that the layer takes touches; views add and remove it
// together with the canvas.
class GraphicRaycaster : public Component {};

struct UiRaycaster {
    static PointerHit Raycast(const Engine& engine, Vector2 screen);
};

void RegisterRaycastTypes();

}  // namespace engine
