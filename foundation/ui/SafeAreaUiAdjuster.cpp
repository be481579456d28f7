/*
 * Adjust looks up the canvas, its camera and a scaler, picks the safe rectangle in screen pixels,
 * then converts it to canvas units to size and place the node. The special-area fields are static
 * and so shared by the instances.
 */
#include "foundation/ui/SafeAreaUiAdjuster.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Canvas.h"

void SafeAreaUiAdjuster::ResetStaticFields() {
    UseSpecialPhoneSafeArea = false;
    SpecialPhoneSafeArea = DefaultSpecialPhoneSafeArea;
}

bool SafeAreaUiAdjuster::Adjust() {
    engine::Node* node = GetNode();
    engine::Canvas* canvas = node ? engine::Canvas::Nearest(node) : nullptr;
    engine::Camera* camera = canvas ? canvas->worldCamera.Get() : nullptr;
    auto* scaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    // A nested canvas may carry no scaler of its own, so the root canvas is tried next.
    if (!scaler && canvas && canvas->RootCanvas()) scaler = canvas->RootCanvas()->GetComponent<engine::CanvasScaler>();
    engine::Engine* e = GetEngine();
    if (!camera || !scaler || !e) {
        engine::Log::Warning("SafeAreaUiAdjuster needs a canvas with a camera and a canvas scaler above it");
        return false;
    }
    const engine::Rect c = camera->PixelRect();
    if (c.height <= 0) return false;
    const engine::Application& app = e->GetApplication();
    engine::Rect s = c;
    if (app.IsMobilePlatform()) {
        const engine::ScreenArea& area = app.SafeArea();
        s = {area.x, area.y, area.width, area.height};
    } else if (UseSpecialPhoneSafeArea) {
        s = SpecialPhoneSafeArea;
    }
    // Canvas units per pixel, taken from the height: a reference height of 1920 on a 2400-pixel
    // camera gives 0.8.
    const float k = scaler->referenceResolution.y / c.height;
    engine::RectTransform& rect = node->Rect();
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, k * s.width);
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, k * s.height);
    // Offset of the area's centre from the camera rectangle's centre: x 102 and width 2454 on a
    // 2688-pixel camera give 102 - 1344 + 1227 = -15 pixels, before scaling by k.
    rect.SetLocalPosition({k * (s.x - c.width / 2 + s.width / 2), k * (s.y - c.height / 2 + s.height / 2), 0.0f});
    return true;
}
