#pragma once
// Automatic layout: layout groups place their children, fitters size their own rectangle, layout elements
// (and texts) state sizes.
//
// Sizes: a node's minimum, preferred and flexible size along an axis come from its active, enabled layout
// elements (layout groups, texts, `LayoutElement`); the value of the highest priority that sets one wins
// (a negative value sets nothing; `LayoutElement` has priority 1, the others 0); preferred is never below
// minimum. A text's preferred width and height come from the fixed text metrics (TextMetrics).
// Groups consider their active children that do not ignore layout, in child order.
// A rebuild runs four passes over a subtree: horizontal sizes bottom-up, horizontal placement top-down
// (fitters before groups on a node), then the same vertically. Every active layout root (the topmost of a
// chain of nodes with layout components) is rebuilt in the end-of-frame phase of every frame, before the
// end-of-frame handlers, so a change in frame f is laid out at the end of frame f;
// `LayoutRebuilder::ForceRebuildLayoutImmediate` lays out a subtree at once.
// Canvas elements registered for a layout rebuild hear the pre-layout stage before that frame's layout and
// the post-layout stage after it, once per registration.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace engine {

class Engine;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controllers of their own rectangle (the fitters); they run before the groups of the same node.
class ILayoutSelfController : public ILayoutController {};

enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4 };

class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate stage) = 0;
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    template <typename D>
    static void Describe(D& d) {
        d.Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
};

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

struct LayoutUtility {
    // axis 0: width, 1: height.
    static float GetMinSize(const Node& node, int axis);
    static float GetPreferredSize(const Node& node, int axis);
    static float GetFlexibleSize(const Node& node, int axis);
    // True when an active, enabled layout element on the node asks to be ignored.
    static bool IgnoresLayout(const Node& node);
};

class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;
    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
};

// Base of the groups: padding, child alignment, and the sizes it computed for itself.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float MinWidth() const override { return total_[0][0]; }
    float PreferredWidth() const override { return total_[0][1]; }
    float FlexibleWidth() const override { return total_[0][2]; }
    float MinHeight() const override { return total_[1][0]; }
    float PreferredHeight() const override { return total_[1][1]; }
    float FlexibleHeight() const override { return total_[1][2]; }

protected:
    // The active children that take part, in order.
    std::vector<Node*> RectChildren() const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(Node& child, int axis, float pos, float size);
    static void SetChildAlongAxis(Node& child, int axis, float pos);
    float total_[2][3] = {{0, 0, 0}, {0, 0, 0}};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(Node& child, int axis, bool control, bool expand, float& min, float& preferred,
                    float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Cells of a fixed size in rows and columns: filled from the start corner along the start axis; the
// constraint fixes the column or row count, or (flexible) fits as many as the rectangle holds.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;
};

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
};

// Keeps the rectangle at a width / height ratio: one side from the other, or fitted inside (or around) the
// parent's rectangle.
class AspectRatioFitter : public Component, public ILayoutSelfController {
public:
    enum class AspectMode {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4
    };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;
};

struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(Node& root);
    // The engine's end-of-frame layout pass.
    static void EndOfFramePass(Engine& engine);
};

struct CanvasUpdateRegistry {
    static void RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
};

void RegisterLayoutTypes();

}  // namespace engine
