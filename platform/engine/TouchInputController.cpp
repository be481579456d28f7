/*
 * Moves an orthographic camera on request or by the fingers held on the screen. OnUpdate compares
 * the held touches with those of the last frame, turns their movement into world units or a size
 * ratio, and passes it to Pan or SetZoom, the same methods that scripted moves use. Both ask
 * Accepts first and raise the static event when something changed. The second controller computes
 * the area the camera's centre can reach.
 */
#include "platform/engine/TouchInputController.h"

#include <algorithm>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"

namespace engine {

Event<> TouchInputController::CameraPositionOrSizeChanged;

// The event is shared by all controllers, so its listeners outlast any one of them until cleared
// here.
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

// True means accepted, not moved: a zero delta returns true without raising the event.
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
    // std::clamp needs a low limit no greater than the high one, hence the min. With camZoomMin 5
    // and camZoomMax 3 the size becomes 3.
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

void TouchInputController::ResetTouchState() {
    fingers_.clear();
    dragging_ = false;
    pinching_ = false;
}

void TouchInputController::OnUpdate() {
    Engine* engine = GetEngine();
    if (!engine) return;
    const Input& input = engine->GetInput();
    std::vector<Touch> held;
    for (size_t i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        if (touch.phase != TouchPhase::Ended && !input.IsPointerOverUI(touch.fingerId)) held.push_back(touch);
    }
    // Compares ids in order, since the code below pairs held[i] with fingers_[i].
    bool same = held.size() == fingers_.size();
    for (size_t i = 0; same && i < held.size(); ++i) same = held[i].fingerId == fingers_[i].id;
    if (!same) {
        // Another set of fingers: a new gesture from where they are now.
        ResetTouchState();
        for (const Touch& touch : held) fingers_.push_back({touch.fingerId, touch.position, touch.position});
        return;
    }
    Camera* cam = GetCamera();
    const bool accepts = Accepts(cam);
    if (held.size() == 1) {
        Finger& finger = fingers_[0];
        const Vector2 position = held[0].position;
        // Measured from where the gesture began, not from the last frame, so a slow drag also
        // reaches the threshold.
        if (!dragging_ && (position - finger.start).Magnitude() >= Input::kDragThreshold) dragging_ = true;
        if (dragging_ && accepts) {
            const float height = cam->PixelRect().height;
            // The orthographic size is half the view's height: size 5 on 1000 pixels gives 0.01
            // units per pixel.
            const float unitsPerPixel = height > 0 ? 2.0f * cam->orthographicSize / height : 0.0f;
            // Last minus current, so the camera moves against the finger and the map moves with
            // it.
            Pan((finger.last - position) * unitsPerPixel);
        }
        // Updated even before the threshold or while moves are refused, so the camera does not
        // jump by the missed distance later.
        finger.last = position;
    } else if (held.size() == 2) {
        pinching_ = true;
        dragging_ = false;
        const float before = (fingers_[0].last - fingers_[1].last).Magnitude();
        const float after = (held[0].position - held[1].position).Magnitude();
        // Fingers spreading from 200 to 400 pixels turn size 10 into 5, which zooms in.
        if (accepts && before > 0 && after > 0 && before != after) SetZoom(cam->orthographicSize * before / after);
        fingers_[0].last = held[0].position;
        fingers_[1].last = held[1].position;
    }
}

// Uses the camera's size and aspect at the time of the call, so it has to be called again after a
// zoom.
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
        // With boundaries -10 to 10, a half view of 4 gives -6 to 6; a half view of 12 would give
        // 2 to -2, so both ends become 0.
        if (outLow > outHigh) outLow = outHigh = (low + high) * 0.5f;
    };
    axis(boundaryMin.x, boundaryMax.x, half.x, camPosMin_.x, camPosMax_.x);
    axis(boundaryMin.y, boundaryMax.y, half.y, camPosMin_.y, camPosMax_.y);
    calculated_ = true;
}

// The names given here are the keys that templates use under "fields".
void RegisterTouchInputControllerType() {
    auto& t = ComponentRegistry::Instance().Register<TouchInputController>("engine::TouchInputController", PhaseUpdate);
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
