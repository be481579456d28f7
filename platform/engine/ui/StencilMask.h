#pragma once
// Stencil masking of UI graphics.
//
// A `Mask` writes its rectangle into the stencil. Graphics below it draw with a stencil comparison: Equal (the
// standard one) draws only inside the mask's rectangle, NotEqual only outside it, which is how a shade with a
// hole is drawn. Headless, nothing is drawn: a `StencilImage` records the comparison of its last mesh build, and
// the hit test follows what would be drawn: below an active mask a graphic is hit only inside the nearest mask's
// rectangle with Equal, only outside it with NotEqual, and inside every further mask above.

#include <cstdint>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Widgets.h"

namespace engine {

enum class CompareFunction : int32_t {
    Disabled = 0,
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

class Mask : public Component {
public:
    // Whether the mask's own graphic is drawn; the stencil is written either way.
    bool showMaskGraphic = true;

    // The nearest active, enabled mask strictly above the node; null when none.
    static Mask* Above(const Node* node);
    // False when the masks above the graphic keep it from drawing at this screen point.
    static bool DrawsAt(const Graphic& graphic, Vector2 screen, const Camera* camera);
};

// An image that chooses its stencil comparison.
class StencilImage : public Image {
public:
    CompareFunction stencilComparison = CompareFunction::Equal;

    // What it draws with: its comparison below an active mask, Disabled with no mask above.
    CompareFunction DrawComparison() const;
    // The comparison of the last mesh build (Disabled before one).
    CompareFunction DrawnComparison() const { return drawn_; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    CompareFunction drawn_ = CompareFunction::Disabled;
};

void RegisterStencilMaskTypes();

}  // namespace engine
