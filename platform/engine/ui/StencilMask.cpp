/*
 * Works out how the masks above a graphic limit where it draws. Walks up the tree start at the
 * node's parent, so a mask does not limit a graphic on its own node. DrawsAt tests a point against
 * the rectangle of each masked ancestor; DrawComparison asks Above only whether there is one. Both
 * read the live tree on each call, and a StencilImage stores just the comparison of its last mesh
 * build.
 */
#include "platform/engine/ui/StencilMask.h"

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

CompareFunction ComparisonOf(const Graphic& graphic) {
    if (const auto* image = dynamic_cast<const StencilImage*>(&graphic)) return image->stencilComparison;
    return CompareFunction::Equal;
}

}  // namespace

Mask* Mask::Above(const Node* node) {
    for (const Node* n = node ? node->Parent() : nullptr; n; n = n->Parent())
        for (Mask* m : n->GetComponents<Mask>())
            if (m->IsActiveAndEnabled()) return m;
    return nullptr;
}

// The graphic's own comparison counts for the nearest masked ancestor; further ones use Equal. A
// NotEqual image below mask A, itself below mask B, draws at a point outside A and inside B.
bool Mask::DrawsAt(const Graphic& graphic, Vector2 screen, const Camera* camera) {
    bool nearest = true;
    for (const Node* n = graphic.GetNode()->Parent(); n; n = n->Parent()) {
        bool masked = false;
        for (Mask* m : n->GetComponents<Mask>()) masked = masked || m->IsActiveAndEnabled();
        if (!masked) continue;
        const bool inside = RectTransformUtility::RectangleContainsScreenPoint(n->Rect(), screen, camera);
        const CompareFunction comparison = nearest ? ComparisonOf(graphic) : CompareFunction::Equal;
        nearest = false;
        switch (comparison) {
            case CompareFunction::Equal:
                if (!inside) return false;
                break;
            case CompareFunction::NotEqual:
                if (inside) return false;
                break;
            case CompareFunction::Never:
                return false;
            // Disabled, Always and the ordering comparisons set no limit here, but the walk still
            // goes on to the masks above.
            default:
                break;
        }
    }
    return true;
}

CompareFunction StencilImage::DrawComparison() const {
    return Mask::Above(GetNode()) ? stencilComparison : CompareFunction::Disabled;
}

void StencilImage::OnPopulateMesh(VertexHelper& vh) {
    drawn_ = DrawComparison();
    Image::OnPopulateMesh(vh);
}

void RegisterStencilMaskTypes() {
    auto& registry = ComponentRegistry::Instance();
    auto& mask = registry.Register<Mask>("engine::Mask", PhaseNone);
    AddField(mask, "showMaskGraphic", &Mask::showMaskGraphic);
    auto& image = registry.Register<StencilImage>("engine::StencilImage", PhaseNone);
    // The member comes from a base class, so its address has the base's type; the cast makes it a
    // StencilImage member for AddField.
    AddField(image, "color", static_cast<Color StencilImage::*>(&StencilImage::color));
    AddField(image, "raycastTarget", static_cast<bool StencilImage::*>(&StencilImage::raycastTarget));
    AddField(image, "sprite", static_cast<AssetRef StencilImage::*>(&StencilImage::sprite));
    AddField(image, "stencilComparison", &StencilImage::stencilComparison);
}

}  // namespace engine
