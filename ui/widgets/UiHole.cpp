/*
 * Frames a rectangular hole with four shading strips and can hide that shading without losing its
 * strength. SetFrameAndHole places the hole and calls Refresh, which derives each strip from the
 * hole's and the frame's current rectangles. OnCreate must have read the original alphas before
 * the shading is switched, since showing it again restores them from there.
 */
#include "ui/widgets/UiHole.h"

#include <cmath>

#include "foundation/PlinthUtils.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Raycaster.h"

namespace {

engine::Image* ImageOf(const engine::NodeRef& ref) {
    engine::Node* node = ref.Get();
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

void SetAlpha(engine::Image* image, engine::Color color, float alpha) {
    if (!image) return;
    color.a = alpha;
    image->color = color;
}

}  // namespace

float UiHole::EvenSize(float value) {
    if (value == 0) return 0;
    // 100.2 is raised to 101, which is odd, and becomes 102; 99.5 becomes 100 and stays.
    const float whole = std::ceil(value);
    return std::fmod(whole, 2.0f) != 0 ? whole + 1 : whole;
}

void UiHole::OnCreate() {
    // Without an image the alpha keeps its default of 1.
    if (engine::Image* top = ImageOf(Top)) _alpha = top->color.a;
    if (engine::Image* center = ImageOf(Center)) _centerColorAlpha = center->color.a;
}

void UiHole::SetFrameAndHole(const engine::Rect& rect) {
    if (engine::Node* center = Center.Get())
        PlinthUtils::Utility::SetRectTransform(*center, rect.x, rect.y, EvenSize(rect.width), EvenSize(rect.height));
    Refresh();
}

void UiHole::SetFrameAndHole(const engine::Rect& rect, bool isHideShadowBg) {
    SetFrameAndHole(rect);
    engine::Image* top = ImageOf(Top);
    // Top's colour is the model for all four strips: they take its red, green and blue, and the
    // alpha is always supplied separately. The stored alpha is used because the image's own one is
    // 0 while the shading is hidden.
    const engine::Color shade = top ? top->color : engine::Color{};
    for (const engine::NodeRef* strip : {&Left, &Right, &Top, &Bottom})
        SetAlpha(ImageOf(*strip), shade, isHideShadowBg ? 0 : _alpha);
    if (engine::Image* center = ImageOf(Center))
        SetAlpha(center, center->color, isHideShadowBg ? 0 : _centerColorAlpha);
}

engine::Vector3 UiHole::TransPointToCenterLocal(engine::Vector3 worldPosition) const {
    engine::Node* center = Center.Get();
    engine::Node* parent = center ? center->Parent() : nullptr;
    // Without a hole or a parent there is no space to convert to, and the world point is returned
    // unchanged.
    return parent ? parent->Rect().InverseTransformPoint(worldPosition) : worldPosition;
}

void UiHole::Refresh() {
    engine::Node* frame = Frame.Get();
    engine::Node* center = Center.Get();
    if (!frame || !center) return;
    const engine::Rect frameRect = frame->Rect().GetRect();
    const float w = frameRect.width * frame->Rect().localScale.x;
    const float h = frameRect.height * frame->Rect().localScale.y;
    const engine::Rect holeRect = center->Rect().GetRect();
    const engine::Vector3 at = center->Rect().LocalPosition();
    // The hole's local position is taken as its centre, and the frame is taken to reach from -w/2
    // to w/2 and from -h/2 to h/2 in the same space.
    const float holeLeft = at.x - holeRect.width / 2;
    const float holeRight = at.x + holeRect.width / 2;
    const float holeBottom = at.y - holeRect.height / 2;
    const float holeTop = at.y + holeRect.height / 2;

    // Each strip's inner edge stays on the hole; what evening adds goes to the outer side.
    auto place = [](const engine::NodeRef& ref, float x, float y, float width, float height) {
        if (engine::Node* strip = ref.Get()) PlinthUtils::Utility::SetRectTransform(*strip, x, y, width, height);
    };
    // For a frame of 1000 by 600 and a hole of 200 by 100 at (100, 50), the hole spans 0 to 200
    // and 0 to 100. Left becomes 500 wide at x -250, Right 300 wide at 350, Top 200 high at y 200
    // and Bottom 300 high at -150. Left and Right take the full height, so Top and Bottom need
    // only the hole's width.
    const float left = EvenSize(holeLeft + w / 2);
    place(Left, holeLeft - left / 2, 0, left, h);
    const float right = EvenSize(w / 2 - holeRight);
    place(Right, holeRight + right / 2, 0, right, h);
    const float top = EvenSize(h / 2 - holeTop);
    place(Top, at.x, holeTop + top / 2, holeRect.width, top);
    const float bottom = EvenSize(holeBottom + h / 2);
    place(Bottom, at.x, holeBottom - bottom / 2, holeRect.width, bottom);

    if (auto* collider = center->GetComponent<engine::BoxCollider2D>()) {
        // The offset and size come from the hole's own rectangle, in its local space, not from its
        // position in the parent.
        collider->offset = holeRect.Center();
        collider->size = holeRect.Size();
    }
}
