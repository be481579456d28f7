#pragma once
// Canvases, their scaler, canvas groups and the rectangle mask.
//
// - `Canvas`: the root of a UI tree. A root canvas in overlay mode covers the screen: its rectangle is the
//   screen divided by the scale factor, its pivot sits at the screen's centre in screen pixels (world units
//   are pixels) and its scale is the scale factor. In camera mode it faces its world camera at
//   `planeDistance`, scaled so that the rectangle fills the camera's view; without a camera it behaves as an
//   overlay. In world mode its rectangle is left as set. `ApplyScreen` places a root canvas; it runs when
//   the canvas is enabled and every frame before the layout pass, and callers that read geometry before a
//   frame may call it. Nested canvases take their placement from their rectangles like any node.
// - Sorting: a root canvas sorts by its `sortingOrder`; a nested one by its own order with `overrideSorting`,
//   else by its root's. Overlay canvases are in front of camera and world ones.
// - `CanvasScaler` on a root canvas: constant pixel size (its `scaleFactor`) or scale with the screen size,
//   matching width (0) or height (1) or between, by the logarithmic blend
//   2 ^ lerp(log2(w / refW), log2(h / refH), match).
// - `CanvasGroup`: alpha, interactable and blocks raycasts apply to the group's subtree and multiply (alpha)
//   or combine (the flags, all must hold) with the groups above it, up to a group that ignores its parents.
// - `RectMask2D`: hit tests outside its rectangle miss everything below it.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    bool overrideSorting = false;
    int sortingOrder = 0;

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The order it sorts by (its own with overrideSorting or as a root, else its root's).
    int EffectiveSortingOrder() const;
    float ScaleFactor() const;
    // The camera hit tests go through: null for an overlay (and for a camera mode without camera).
    Camera* EventCamera() const;
    void ApplyScreen();

    // The nearest enabled canvas on the node or above it, on active nodes; null when none.
    static Canvas* Nearest(const Node* node);

protected:
    void OnEnable() override { ApplyScreen(); }
};

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0.0f;

    // The factor for a screen of this size.
    float ScaleFor(float screenWidth, float screenHeight) const;

protected:
    void OnEnable() override;
};

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups on the node and above it say for the node.
    static float AlphaAt(const Node* node);
    static bool InteractableAt(const Node* node);
    static bool BlocksRaycastsAt(const Node* node);
};

class RectMask2D : public Component {};

void RegisterCanvasTypes();

}  // namespace engine
