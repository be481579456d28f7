#pragma once
// The touch camera controller stand-in: it moves an orthographic camera by scripted pans and zooms, and by the
// fingers held on the screen: one finger that has moved `Input::kDragThreshold` pixels from where it went down
// drags the camera along (the map follows the finger), two fingers pinch (the size scales by the change of their
// distance). Fingers on the interface are not read; a change in the number of fingers starts a new gesture.
// `ResetTouchState` ends the gesture under way, so that held fingers drag again only past the threshold. Zooms
// keep the camera's orthographic size within [camZoomMin, camZoomMax]; a pan moves
// the camera's node in world x and y. `IsInputOnLockedArea` is the flag that interface code sets while a
// touch lies on the interface (the camera then ignores fingers); a scripted pan or zoom is refused (false)
// while it is set. Every pan or zoom that changes the camera raises the static
// `CameraPositionOrSizeChanged` notice. A disabled controller, or one whose camera node carries a disabled
// `TouchCameraController`, refuses pans and zooms too: the game switches them off during scripted moves.
//
// `TouchCameraController` holds the settings of the camera's drag area that scripted moves are clamped to:
// the lowest and highest camera position and the over-drag margin kept inside them. `CalcCameraBoundaries`
// derives from the boundaries the rectangle the camera's centre can reach: the boundaries shrunk by half the
// orthographic view of a camera on the same node (an axis whose view is wider than the boundaries keeps only
// its middle); without a camera the boundaries themselves.

#include <vector>

#include "base/Event.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {

class TouchInputController : public Component {
public:
    Ref<Camera> camera;
    float camZoomMin = 1.0f;
    float camZoomMax = 20.0f;
    bool IsInputOnLockedArea = false;

    static Event<> CameraPositionOrSizeChanged;

    // The camera it moves: the field, else a camera on its own node.
    Camera* GetCamera() const;
    bool Pan(Vector2 worldDelta);
    bool SetZoom(float orthographicSize);
    bool Zoom(float sizeDelta);

    bool IsDragging() const { return dragging_; }
    bool IsPinching() const { return pinching_; }
    void ResetTouchState();

    static void ResetStaticFields();

protected:
    void OnUpdate() override;
    void OnDisable() override { ResetTouchState(); }

private:
    struct Finger {
        int id = 0;
        Vector2 start;
        Vector2 last;
    };
    bool Accepts(const Camera* cam) const;

    std::vector<Finger> fingers_;
    bool dragging_ = false;
    bool pinching_ = false;
};

class TouchCameraController : public Component {
public:
    Vector2 boundaryMin{-10.0f, -10.0f};
    Vector2 boundaryMax{10.0f, 10.0f};
    float camOverdragMargin = 0.0f;

    // The reachable camera position rectangle as last computed; the boundaries until the first computation.
    Vector2 CameraPositionMin() const { return calculated_ ? camPosMin_ : boundaryMin; }
    Vector2 CameraPositionMax() const { return calculated_ ? camPosMax_ : boundaryMax; }
    void CalcCameraBoundaries();

private:
    Vector2 camPosMin_;
    Vector2 camPosMax_;
    bool calculated_ = false;
};

void RegisterTouchInputControllerType();

}  // namespace engine
