/*
 * Finds the canvas that governs a node, places root canvases on the screen or before a camera, and
 * combines the canvas groups above a node. The answers come from walking up the parents on each
 * call and nothing is cached, so changes to the tree or to a flag count from the next call.
 * ApplyScreen takes its scale from ScaleFactor, which asks the scaler on the root canvas.
 */
#include "platform/engine/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"

namespace engine {
namespace {

// Calls f on the enabled groups from the node upwards. The stop is acted on only after all groups
// of a node have been visited, so a group that ignores its parents does not cut off others beside
// it; a disabled group neither counts nor stops the walk.
template <typename F>
void ForGroups(const Node* node, F&& f) {
    for (const Node* n = node; n; n = n->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
            if (!g->IsActiveAndEnabled()) continue;
            f(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

bool Canvas::IsRootCanvas() const {
    // Nearest passes over disabled canvases, so a canvas whose canvas ancestors are all disabled
    // counts as a root.
    const Node* p = GetNode() ? GetNode()->Parent() : nullptr;
    return !p || !Nearest(p);
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Walks to the very top instead of stopping at the first hit, so the outermost enabled canvas
    // wins; without one above, the canvas is its own root.
    for (const Node* p = GetNode()->Parent(); p; p = p->Parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting || IsRootCanvas()) return sortingOrder;
    return RootCanvas()->sortingOrder;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    // Only a scaler on the root canvas matters; one on a nested canvas has no effect here.
    auto* scaler = root->GetComponent<CanvasScaler>();
    Engine* e = GetEngine();
    if (!scaler || !scaler->Enabled() || !e) return 1.0f;
    const Application& app = e->GetApplication();
    return scaler->ScaleFor(static_cast<float>(app.ScreenWidth()), static_cast<float>(app.ScreenHeight()));
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera.Get();
}

void Canvas::ApplyScreen() {
    Engine* e = GetEngine();
    if (!e || !IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    const Application& app = e->GetApplication();
    float w = static_cast<float>(app.ScreenWidth());
    float h = static_cast<float>(app.ScreenHeight());
    float s = ScaleFactor();
    // A constant scale factor comes back from the scaler unchecked, and the size below is divided
    // by it.
    if (s <= 0) s = 1;
    RectTransform& r = GetNode()->Rect();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    // On a 1920 x 1080 screen with factor 2 the rectangle is 960 x 540, and the scale of 2 set
    // below makes it cover the screen again.
    r.sizeDelta = {w / s, h / s};
    Camera* cam = worldCamera.Get();
    if (renderMode == RenderMode::ScreenSpaceCamera && cam && cam->GetNode()) {
        const RectTransform& ct = cam->GetNode()->Rect();
        Quaternion q = ct.Rotation();
        r.SetPosition(ct.Position() + q * Vector3{0, 0, planeDistance});
        r.SetRotation(q);
        Vector3 camPoint = cam->ScreenToWorldPoint({0, 0, planeDistance});
        Vector3 camTop = cam->ScreenToWorldPoint({0, h, planeDistance});
        // World units per screen pixel at the plane's depth, times the scale factor. If 1080
        // pixels span 10.8 units and s is 2, the scale is 0.02, and the 540 high rectangle fills
        // the 10.8 units.
        float world = h > 0 ? (camTop - camPoint).Magnitude() / h * s : s;
        r.localScale = {world, world, world};
        return;
    }
    // Clears a rotation that camera mode may have left behind.
    r.localEulerAngles = {};
    r.SetPosition({w * 0.5f, h * 0.5f, 0});
    r.localScale = {s, s, s};
}

Canvas* Canvas::Nearest(const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        if (Canvas* c = n->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

float CanvasScaler::ScaleFor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes out of the divisions and logarithms.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    // For 1600 x 600 against a reference of 800 x 600, lw is 1 and lh is 0: match 0 gives 2, match
    // 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

void CanvasScaler::OnEnable() {
    // When the canvas was enabled before its scaler, it was placed with factor 1; this places it
    // again with the real one.
    if (auto* c = GetComponent<Canvas>()) c->ApplyScreen();
}

float CanvasGroup::AlphaAt(const Node* node) {
    float a = 1.0f;
    // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
    ForGroups(node, [&](CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const Node* node) {
    bool v = true;
    ForGroups(node, [&](CanvasGroup& g) { v = v && g.interactable; });
    return v;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
    bool v = true;
    ForGroups(node, [&](CanvasGroup& g) { v = v && g.blocksRaycasts; });
    return v;
}

void RegisterCanvasTypes() {
    auto& registry = ComponentRegistry::Instance();
    auto& canvas = registry.Register<Canvas>("engine::Canvas", PhaseNone);
    AddField(canvas, "renderMode", &Canvas::renderMode);
    AddField(canvas, "worldCamera", &Canvas::worldCamera);
    AddField(canvas, "planeDistance", &Canvas::planeDistance);
    AddField(canvas, "overrideSorting", &Canvas::overrideSorting);
    AddField(canvas, "sortingOrder", &Canvas::sortingOrder);
    auto& scaler = registry.Register<CanvasScaler>("engine::CanvasScaler", PhaseNone);
    AddField(scaler, "uiScaleMode", &CanvasScaler::uiScaleMode);
    AddField(scaler, "scaleFactor", &CanvasScaler::scaleFactor);
    AddField(scaler, "referenceResolution", &CanvasScaler::referenceResolution);
    AddField(scaler, "matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    auto& group = registry.Register<CanvasGroup>("engine::CanvasGroup", PhaseNone);
    AddField(group, "alpha", &CanvasGroup::alpha);
    AddField(group, "interactable", &CanvasGroup::interactable);
    AddField(group, "blocksRaycasts", &CanvasGroup::blocksRaycasts);
    AddField(group, "ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    registry.Register<RectMask2D>("engine::RectMask2D", PhaseNone);
}

}  // namespace engine
