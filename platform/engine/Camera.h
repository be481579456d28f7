#pragma once
// A camera: what a scene point looks like on the screen and back. It sits at its node's world position and
// looks along the node's forward axis (+z turned by the node's rotation); its pixel rectangle is the whole
// application screen. Orthographic: the screen's height spans 2 * orthographicSize world units. Perspective:
// the screen's height spans the vertical field of view (degrees). Screen points have their origin at the
// bottom left; a screen point's z is the distance along the view axis.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Higher depth draws later, in front.
    float depth = 0.0f;

    Rect PixelRect() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    // The first enabled camera on an active node of the loaded scenes, highest depth first; null when none.
    static Camera* Main();

private:
    // World units per screen pixel at view distance `distance` (perspective) or anywhere (orthographic).
    float UnitsPerPixel(float distance) const;
};

void RegisterCameraType();

}  // namespace engine
