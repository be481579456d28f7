/*
 * Converts points between world, screen and viewport space by way of the camera's local frame.
 * Both directions share one scale, UnitsPerPixel, and the viewport methods and the ray are built
 * on the two screen methods. Nothing is cached: a call reads the node's transform and the
 * application's screen size afresh.
 */
#include "platform/engine/Camera.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"

namespace engine {

// A camera of a prototype tree has no engine of its own and uses the current one. With neither,
// the empty rectangle makes UnitsPerPixel return 0.
Rect Camera::PixelRect() const {
    Engine* e = GetEngine() ? GetEngine() : Engine::Current();
    if (!e) return {};
    const Application& app = e->GetApplication();
    return {0, 0, static_cast<float>(app.ScreenWidth()), static_cast<float>(app.ScreenHeight())};
}

float Camera::UnitsPerPixel(float distance) const {
    float h = PixelRect().height;
    if (h <= 0) return 0;
    // Size 5 on a screen 1000 pixels high gives 2 * 5 / 1000 = 0.01 units per pixel.
    if (orthographic) return 2.0f * orthographicSize / h;
    float half = fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f;
    return 2.0f * distance * std::tan(half) / h;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const RectTransform& t = GetNode()->Rect();
    Vector3 local = t.Rotation().Inverse() * (world - t.Position());
    Rect px = PixelRect();
    float upp = UnitsPerPixel(orthographic ? 1.0f : local.z);
    // The scale is 0 without a screen height or, in perspective, for a point level with the
    // camera; the screen's centre stands in for a division by zero.
    if (upp == 0) return {px.width * 0.5f, px.height * 0.5f, local.z};
    return {px.width * 0.5f + local.x / upp, px.height * 0.5f + local.y / upp, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const RectTransform& t = GetNode()->Rect();
    Rect px = PixelRect();
    float upp = UnitsPerPixel(orthographic ? 1.0f : screen.z);
    Vector3 local{(screen.x - px.width * 0.5f) * upp, (screen.y - px.height * 0.5f) * upp, screen.z};
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Rect px = PixelRect();
    return ScreenToWorldPoint({v.x * px.width, v.y * px.height, v.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Rect px = PixelRect();
    Vector3 s = WorldToScreenPoint(world);
    return {px.width > 0 ? s.x / px.width : 0, px.height > 0 ? s.y / px.height : 0, s.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const RectTransform& t = GetNode()->Rect();
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Perspective rays fan out from the camera's position through the near plane; orthographic
    // rays run parallel and start on it.
    Vector3 direction = orthographic ? t.Rotation() * Vector3{0, 0, 1} : nearPoint - t.Position();
    float len = direction.Magnitude();
    if (len > 0) direction = direction * (1.0f / len);
    return {orthographic ? nearPoint : t.Position(), direction};
}

Camera* Camera::Main() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    Camera* best = nullptr;
    // The strict comparison keeps the first camera found among equal depths.
    for (Camera* c : e->FindComponents<Camera>())
        if (c->IsActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

void RegisterCameraType() {
    auto& t = ComponentRegistry::Instance().Register<Camera>("engine::Camera", PhaseNone);
    AddField(t, "orthographic", &Camera::orthographic);
    AddField(t, "orthographicSize", &Camera::orthographicSize);
    AddField(t, "fieldOfView", &Camera::fieldOfView);
    AddField(t, "nearClipPlane", &Camera::nearClipPlane);
    AddField(t, "farClipPlane", &Camera::farClipPlane);
    AddField(t, "depth", &Camera::depth);
}

}  // namespace engine
