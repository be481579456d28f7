#include "ui/widgets/ParallaxCamera.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Node.h"
#include "platform/engine/TouchInputController.h"

void ParallaxCamera::OnCreate() {
    if (engine::Node* node = GetNode()) _startDis = std::fabs(node->Rect().Position().z);
}

void ParallaxCamera::OnEnable() {
    // Bound through a reference, so a camera gone without deactivation leaves no dangling listener.
    changedToken_ = engine::TouchInputController::CameraPositionOrSizeChanged.Add(
        [self = engine::Ref<ParallaxCamera>(this)] {
            if (ParallaxCamera* camera = self.Get()) camera->UpdateFieldOfView();
        });
}

void ParallaxCamera::OnDisable() {
    engine::TouchInputController::CameraPositionOrSizeChanged.Remove(changedToken_);
    changedToken_ = 0;
}

void ParallaxCamera::UpdateFieldOfView() {
    engine::Camera* main = MainCam.Get();
    engine::Camera* parallax = ParallaxCam.Get();
    // A camera on the plane itself has no view to match.
    if (!main || !parallax || _startDis <= 0.0f) return;
    parallax->fieldOfView =
        static_cast<float>(2.0 * std::atan(main->orthographicSize / _startDis) * 180.0 / std::numbers::pi);
}
