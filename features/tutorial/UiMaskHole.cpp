/*
 * Moves the tutorial's hole and keeps the touch area and the shade in step with it. A frame call
 * places the mask rectangle first, copies its size and position to the touch area, then works out
 * the shade's place through the moved mask, so that order must stay. It ends by setting the alpha
 * of both graphics. A call without a mask node returns before anything changes, while an absent
 * touch area or shade is skipped.
 */
#include "features/tutorial/UiMaskHole.h"

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Widgets.h"

namespace {

// With both anchors on one point, sizeDelta is the size itself and not a margin on the parent's
// size, which the size assignments below rely on.
void Centre(engine::RectTransform& rect) {
    rect.anchorMin = {0.5f, 0.5f};
    rect.anchorMax = {0.5f, 0.5f};
}

void SetGraphicAlpha(const engine::NodeRef& ref, float alpha) {
    if (engine::Node* node = ref.Get())
        for (engine::Graphic* graphic : node->GetComponents<engine::Graphic>()) graphic->color.a = alpha;
}

}  // namespace

void UiMaskHole::SetFrameAndHole(engine::Rect rect, engine::Vector2 pivot) {
    engine::Node* mask = MaskHoleRectTransform.Get();
    if (!mask) return;
    engine::RectTransform& hole = mask->Rect();
    Centre(hole);
    hole.pivot = pivot;
    hole.sizeDelta = {rect.width, rect.height};
    hole.SetLocalPosition({rect.x, rect.y, 0});
    if (engine::Node* touch = FeatureImageRectTransform.Get()) {
        engine::RectTransform& area = touch->Rect();
        Centre(area);
        area.pivot = pivot;
        area.sizeDelta = hole.sizeDelta;
        area.SetLocalPosition({rect.x, rect.y, 0});
    }
    if (engine::Node* shade = ShadowPageRectTransform.Get()) {
        // Kept over the parent's area wherever the hole moves.
        engine::Node* parent = mask->Parent();
        const engine::Rect area = parent ? parent->Rect().GetRect() : engine::Rect{};
        const engine::Vector2 centre = area.Center();
        const engine::Vector3 world =
            parent ? parent->Rect().TransformPoint({centre.x, centre.y, 0}) : engine::Vector3{centre.x, centre.y, 0};
        engine::RectTransform& page = shade->Rect();
        Centre(page);
        page.pivot = {0.5f, 0.5f};
        page.sizeDelta = area.Size();
        // The shade is a child of the hole, so the parent's centre is converted into the hole's
        // space after the hole has moved. Without scaling, a hole at (100, 50) in a parent centred
        // on the origin gives the shade (-100, -50), which cancels the move.
        page.SetLocalPosition(hole.InverseTransformPoint(world));
    }
    SetAlpha(AlphaValue);
}

void UiMaskHole::SetFrameAndHole(engine::Rect rect, bool isHideShadowBg, engine::Vector2 pivot) {
    SetFrameAndHole(rect, pivot);
    // Overrides the alpha the shorter overload has just set. Alpha 0 changes colour alone;
    // raycastTarget keeps its value.
    SetAlpha(isHideShadowBg ? 0.0f : AlphaValue);
}

engine::Vector3 UiMaskHole::TransPointToCenterLocal(engine::Vector3 worldPoint) const {
    engine::Node* mask = MaskHoleRectTransform.Get();
    engine::Node* parent = mask ? mask->Parent() : nullptr;
    return parent ? parent->Rect().InverseTransformPoint(worldPoint) : worldPoint;
}

engine::Vector3 UiMaskHole::GetHolePosition() const {
    engine::Node* mask = MaskHoleRectTransform.Get();
    return mask ? mask->Rect().LocalPosition() : engine::Vector3{};
}

void UiMaskHole::FeatureTouchSwitch(bool canTouch) {
    if (engine::Node* touch = FeatureImageRectTransform.Get())
        for (engine::Graphic* graphic : touch->GetComponents<engine::Graphic>()) graphic->raycastTarget = canTouch;
}

void UiMaskHole::SetAlpha(float alpha) {
    SetGraphicAlpha(ShadowPageRectTransform, alpha);
    SetGraphicAlpha(FeatureImageRectTransform, alpha);
}

void UiMaskHole::RegisterTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    auto& type = registry.Register<UiMaskHole>("UiMaskHole", engine::PhaseNone);
    engine::AddField(type, "MaskHoleRectTransform", &UiMaskHole::MaskHoleRectTransform);
    engine::AddField(type, "ShadowPageRectTransform", &UiMaskHole::ShadowPageRectTransform);
    engine::AddField(type, "FeatureImageRectTransform", &UiMaskHole::FeatureImageRectTransform);
    engine::AddField(type, "AlphaValue", &UiMaskHole::AlphaValue);
    auto& image = registry.Register<HoleImage>("HoleImage", engine::PhaseNone);
    // The casts are needed because a pointer to an inherited member has the base class's type,
    // while the field is registered on HoleImage.
    engine::AddField(image, "color", static_cast<engine::Color HoleImage::*>(&HoleImage::color));
    engine::AddField(image, "raycastTarget", static_cast<bool HoleImage::*>(&HoleImage::raycastTarget));
    engine::AddField(image, "sprite", static_cast<engine::AssetRef HoleImage::*>(&HoleImage::sprite));
}
