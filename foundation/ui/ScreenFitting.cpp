/*
 * One-shot setup steps that read the screen, a camera or marker nodes and write the result into
 * engine components or static fields. They share little beyond AspectOf, whose 0 means that no
 * aspect could be measured and makes its callers warn instead of dividing by it. The order between
 * components matters: the canvas has to be fitted before others measure it, which is why
 * CanvasAdjuster works on creation and others wait for their start or a frame longer.
 */
#include "foundation/ui/ScreenFitting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Layout.h"

namespace {

// Width over height of the camera's pixel rectangle; 0 without a camera or a screen.
float AspectOf(const engine::Camera* camera) {
    if (!camera) return 0;
    const engine::Rect r = camera->PixelRect();
    return r.height > 0 ? r.width / r.height : 0;
}

}  // namespace

// Needs a above 0 and positive design sizes, which OnCreate checks. With 1080 by 1920 the standard
// is 0.5625: an aspect of 0.75 gives 1440 by 1920, and 0.5 gives 1080 by 2160, so neither side
// falls below the design.
engine::Vector2 CanvasAdjuster::ReferenceFor(float a) const {
    const float standard = static_cast<float>(StandardWidth) / static_cast<float>(StandardHeight);
    if (a >= standard)
        return {std::nearbyint(a * static_cast<float>(StandardHeight)), static_cast<float>(StandardHeight)};
    return {static_cast<float>(StandardWidth), std::nearbyint(static_cast<float>(StandardWidth) / a)};
}

void CanvasAdjuster::OnCreate() {
    const float a = AspectOf(engine::Camera::Main());
    engine::CanvasScaler* scaler = CanvasScaler.Get();
    if (a > 0 && scaler && StandardWidth > 0 && StandardHeight > 0) {
        scaler->referenceResolution = ReferenceFor(a);
        // Placed at once, so components that start before the next frame measure the fitted canvas.
        if (auto* canvas = scaler->GetComponent<engine::Canvas>()) canvas->ApplyScreen();
    } else {
        engine::Log::Warning("CanvasAdjuster needs a camera, a screen and a canvas scaler");
    }
    // Runs after a failure too, so the fit is not tried again.
    if (engine::Engine* e = GetEngine()) e->Destroy(this);
}

void MinWidthHeightRateUiContainer::OnStart() {
    // The cache is static: the first container to start picks the camera for later ones, until it
    // is reset or the reference no longer resolves.
    if (!CameraCache.Get()) CameraCache = engine::Camera::Main();
    const float a = AspectOf(CameraCache.Get());
    auto* fitter = GetComponent<engine::AspectRatioFitter>();
    if (fitter && a > 0) {
        fitter->aspectMode = engine::AspectRatioFitter::AspectMode::FitInParent;
        // A screen outside the range gets the nearest bound: an aspect of 0.46 becomes about
        // 0.513, and 0.8 becomes 0.75.
        fitter->aspectRatio = RatioFor(a);
    } else {
        engine::Log::Warning("MinWidthHeightRateUiContainer needs a camera and an aspect-ratio fitter");
    }
    if (engine::Engine* e = GetEngine()) e->Destroy(this);
}

void SetMinCameraSize::Apply() {
    engine::Camera* camera = Camera.Get();
    engine::Engine* e = GetEngine();
    if (!camera || !e) return;
    const auto& app = e->GetApplication();
    if (app.ScreenWidth() <= 0) return;
    const float ratio = static_cast<float>(app.ScreenHeight()) / static_cast<float>(app.ScreenWidth());
    // Half the visible height, large enough for both minimums. With a minimum height of 10 and
    // width of 8 on a 1080 by 1920 screen, it is max(5, 4 * 1.78), about 7.11.
    const float h = std::max(MinHeightSize / 2, MinWidthSize / 2 * ratio);
    if (camera->orthographic) {
        camera->orthographicSize = h;
    } else if (UsedForSkillEffectCamera) {
        // The full vertical angle that shows half-height h at a distance of 20 units: h = 20 gives
        // 90 degrees. Other perspective cameras keep their field of view.
        camera->fieldOfView = 2 * std::atan(h / 20) * 180 / std::numbers::pi_v<float>;
    }
}

void ScreenNeverSleep::OnCreate() {
    if (engine::Engine* e = GetEngine()) e->GetApplication().SetSleepTimeout(engine::Application::NeverSleep);
}

engine::Routine RangeRectGetter::InitRoutine() {
    co_await engine::NextFrame();
    engine::Canvas* canvas = engine::Canvas::Nearest(GetNode());
    engine::Camera* camera = canvas ? canvas->worldCamera.Get() : nullptr;
    const engine::Node* bottomLeft = BottomLeftTransform.Get();
    const engine::Node* topRight = TopRightTransform.Get();
    if (camera && bottomLeft && topRight) {
        const engine::Vector3 min = camera->WorldToViewportPoint(bottomLeft->Rect().Position());
        const engine::Vector3 max = camera->WorldToViewportPoint(topRight->Rect().Position());
        MinX = min.x;
        MinY = min.y;
        MaxX = max.x;
        MaxY = max.y;
    } else {
        engine::Log::Warning("RangeRectGetter needs a canvas camera and both corner markers");
    }
    // The node goes even when the markers were not usable; the static bounds then keep their
    // earlier values.
    if (engine::Engine* e = GetEngine()) e->Destroy(GetNode());
}

void DelayActiveNodes::OnStart() {
    for (const auto& ref : Nodes) {
        if (engine::Node* node = ref.Get()) node->SetActive(true);
    }
    if (DestroySelf) {
        if (engine::Engine* e = GetEngine()) e->Destroy(GetNode());
    }
}
