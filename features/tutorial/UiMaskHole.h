#pragma once
// The tutorial overlay's shade with its hole. The mask rectangle is the hole; the shade, a child of the mask
// that covers the whole parent area, is a HoleImage drawn with the inverted stencil comparison, so it darkens
// and catches touches everywhere except inside the hole; the touch area laid over the hole catches the touches
// meant for the step's target.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/StencilMask.h"

// The shade's image: the enclosing mask's stencil with the comparison NotEqual.
class HoleImage : public engine::StencilImage {
public:
    HoleImage() { stencilComparison = engine::CompareFunction::NotEqual; }
};

class UiMaskHole : public engine::Component {
public:
    engine::NodeRef MaskHoleRectTransform;
    engine::NodeRef ShadowPageRectTransform;
    engine::NodeRef FeatureImageRectTransform;
    float AlphaValue = 0.6f;

    // The hole at the rectangle's position (in the mask's parent space, at the pivot) with its size; the touch
    // area over it, the shade over the whole parent area, both at AlphaValue.
    void SetFrameAndHole(engine::Rect rect, engine::Vector2 pivot);
    // The same, then both alphas 0 when isHideShadowBg, else AlphaValue.
    void SetFrameAndHole(engine::Rect rect, bool isHideShadowBg, engine::Vector2 pivot);
    // A world point in the mask's parent space.
    engine::Vector3 TransPointToCenterLocal(engine::Vector3 worldPoint) const;
    // The hole's local position.
    engine::Vector3 GetHolePosition() const;
    // Whether the touch area catches touches.
    void FeatureTouchSwitch(bool canTouch);

    static void RegisterTypes();

private:
    void SetAlpha(float alpha);
};
