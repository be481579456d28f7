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

void TouchCameraController::CalcCameraBoundaries() {
    Vector2 half{0.0f, 0.0f};
    if (const Camera* cam = GetComponent<Camera>()) {
        const Rect pixels = cam->PixelRect();
        const float aspect = pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
        half = {cam->orthographicSize * aspect, cam->orthographicSize};
    }
    auto axis = [](float low, float high, float halfView, float& outLow, float& outHigh) {
        outLow = low + halfView;
        outHigh = high - halfView;
        if (outLow > outHigh) outLow = outHigh = (low + high) * 0.5f;
    };
    axis(boundaryMin.x, boundaryMax.x, half.x, camPosMin_.x, camPosMax_.x);
    axis(boundaryMin.y, boundaryMax.y, half.y, camPosMin_.y, camPosMax_.y);
    calculated_ = true;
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
