#include "platform/engine/TouchInputController.h"

#include <algorithm>

#include "platform/engine/ComponentFields.h"

namespace engine {

Event<> TouchInputController::CameraPositionOrSizeChanged;

void TouchInputController::ResetStaticFields() { CameraPositionOrSizeChanged.Clear(); }

Camera* TouchInputController::GetCamera() const {
    if (Camera* c = camera.Get()) return c;
    return GetComponent<Camera>();
}

bool TouchInputController::Accepts(const Camera* cam) const {
    if (!cam || IsInputOnLockedArea || !Enabled()) return false;
    const TouchCameraController* area = cam->GetComponent<TouchCameraController>();
    return !area || area->Enabled();
}

bool TouchInputController::Pan(Vector2 worldDelta) {
    Camera* cam = GetCamera();
    if (!Accepts(cam)) return false;
    if (worldDelta == Vector2{}) return true;
    RectTransform& t = cam->GetNode()->Rect();
    t.SetPosition(t.Position() + Vector3{worldDelta.x, worldDelta.y, 0});
    CameraPositionOrSizeChanged.Invoke();
    return true;
}

bool TouchInputController::SetZoom(float orthographicSize) {
    Camera* cam = GetCamera();
    if (!Accepts(cam)) return false;
    float size = std::clamp(orthographicSize, std::min(camZoomMin, camZoomMax), camZoomMax);
    if (size == cam->orthographicSize) return true;
    cam->orthographicSize = size;
    CameraPositionOrSizeChanged.Invoke();
    return true;
}

bool TouchInputController::Zoom(float sizeDelta) {
    Camera* cam = GetCamera();
    return cam && SetZoom(cam->orthographicSize + sizeDelta);
}

void RegisterTouchInputControllerType() {
    auto& t = ComponentRegistry::Instance().Register<TouchInputController>("engine::TouchInputController", PhaseNone);
    AddField(t, "camera", &TouchInputController::camera);
    AddField(t, "camZoomMin", &TouchInputController::camZoomMin);
    AddField(t, "camZoomMax", &TouchInputController::camZoomMax);
    auto& area =
        ComponentRegistry::Instance().Register<TouchCameraController>("engine::TouchCameraController", PhaseNone);
    AddField(area, "boundaryMin", &TouchCameraController::boundaryMin);
    AddField(area, "boundaryMax", &TouchCameraController::boundaryMax);
    AddField(area, "camOverdragMargin", &TouchCameraController::camOverdragMargin);
}

}  // namespace engine
