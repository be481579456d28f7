/*
 * Measures and places rectangles in alternating walks over a node tree: sizes are gathered from
 * the leaves up, then positions are handed from the parents down, with the horizontal axis
 * finished before the vertical one starts. LayoutUtility reduces a node's layout elements to one
 * number per axis, and line groups combine their children's numbers into `total_`, which both
 * their parent and their own placing step read. Placing therefore relies on the calculation for
 * the same axis having run first. EndOfFramePass finds the outermost layout nodes, rebuilds them
 * and calls the registered canvas elements around that work.
 */
#include "platform/engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// Axis 0 is x and axis 1 is y, so one routine can serve both directions.
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

template <typename I>
std::vector<I*> ActiveOf(const Node& node) {
    std::vector<I*> out;
    for (I* i : node.GetComponents<I>()) {
        // The layout interfaces do not derive from Component, so the enabled state is reached by a
        // cast across the object; an implementer that is not a component is left out.
        auto* c = dynamic_cast<Component*>(i);
        if (c && c->IsActiveAndEnabled()) out.push_back(i);
    }
    return out;
}

// The value of the highest priority that sets one (>= 0); `fallback` when none does.
template <typename F>
float PropertyOf(const Node& node, F&& get, float fallback) {
    // On equal priority the larger value wins, whatever the component order. With 40 at priority
    // 0, then 25 and 30 at priority 1, the result is 30. Zero counts as a set value and can
    // override a larger one of lower priority.
    float value = fallback;
    int priority = INT_MIN;
    for (ILayoutElement* e : ActiveOf<ILayoutElement>(node)) {
        float v = get(*e);
        if (v < 0) continue;
        int p = e->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

// Children come first because a group adds up sizes that its child groups must already have
// computed. An inactive node ends the walk for its whole subtree.
void CalcPass(Node& node, int axis) {
    if (!node.ActiveInHierarchy()) return;
    for (Node* child : node.Children()) CalcPass(*child, axis);
    for (ILayoutElement* e : ActiveOf<ILayoutElement>(node))
        axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

// The parent comes first here, since a group sets the rectangles of its children and those then
// divide the space they were given.
void ControlPass(Node& node, int axis) {
    if (!node.ActiveInHierarchy()) return;
    auto controllers = ActiveOf<ILayoutController>(node);
    // A fitter changes the node's own size, so it has to run before a group on the same node reads
    // that size to place children. The stable partition keeps the component order within both
    // halves.
    std::stable_partition(controllers.begin(), controllers.end(),
                          [](ILayoutController* c) { return dynamic_cast<ILayoutSelfController*>(c) != nullptr; });
    for (ILayoutController* c : controllers) axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    for (Node* child : node.Children()) ControlPass(*child, axis);
}

// Counts fitters as well as groups, whereas HasGroup counts groups alone. The search for a layout
// root climbs with HasGroup, because a fitter on a parent does not place that parent's children.
bool HasLayout(const Node& node) { return !ActiveOf<ILayoutController>(node).empty(); }

bool HasGroup(const Node& node) { return !ActiveOf<LayoutGroup>(node).empty(); }

// Rebuild requests of canvas elements, held weakly.
std::vector<Ref<Component>>& Registered() {
    static std::vector<Ref<Component>> list;
    return list;
}

}  // namespace

float LayoutUtility::GetMinSize(const Node& node, int axis) {
    return PropertyOf(
        node, [axis](ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const Node& node, int axis) {
    float preferred = PropertyOf(
        node, [axis](ILayoutElement& e) { return axis == 0 ? e.PreferredWidth() : e.PreferredHeight(); }, 0);
    // The two values may come from different elements, so a minimum of 50 beside a preferred size
    // of 30 yields 50. Callers that interpolate between them rely on this order.
    return std::max(GetMinSize(node, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const Node& node, int axis) {
    return PropertyOf(
        node, [axis](ILayoutElement& e) { return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const Node& node) {
    for (LayoutElement* e : ActiveOf<LayoutElement>(node))
        if (e->ignoreLayout) return true;
    return false;
}

std::vector<Node*> LayoutGroup::RectChildren() const {
    std::vector<Node*> out;
    for (Node* c : GetNode()->Children())
        if (c->ActiveInHierarchy() && !LayoutUtility::IgnoresLayout(*c)) out.push_back(c);
    return out;
}

// The first index of `total_` is the axis, the second selects minimum, preferred or flexible. The
// size getters of the group answer from this table, so they return the last calculated values
// until the next calculation for that axis.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    total_[axis][0] = min;
    total_[axis][1] = preferred;
    total_[axis][2] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The anchor values form a grid of three by three, with the column in the remainder and the
    // row in the quotient. MiddleRight is 5, which gives 5 % 3 = 2 and so 1.0 horizontally, and 5
    // / 3 = 1 and so 0.5 vertically.
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Returns the distance from the left or top edge at which content of the given size starts. With a
// width of 200, paddings of 10 and content of 100, the surplus is 80, and centred content starts
// at 10 + 40 = 50. A negative surplus is shared out the same way, so centred content that is too
// large sticks out on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    float available = Axis(GetNode()->Rect().GetRect().Size(), axis);
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos, float size) {
    RectTransform& r = child.Rect();
    // With both anchors on the parent's top left corner, `sizeDelta` is the size itself and the
    // position is measured from that corner.
    r.anchorMin = r.anchorMax = {0, 1};
    SetAxis(r.sizeDelta, axis, size);
    float p = Axis(r.pivot, axis);
    // `anchoredPosition` locates the pivot, not the edge, and y grows upwards while `pos` counts
    // down from the top. For a vertical `pos` of 10, a size of 40 and a pivot of 0.5, y becomes
    // -10 - 20 = -30.
    SetAxis(r.anchoredPosition, axis, axis == 0 ? pos + size * p : -pos - size * (1 - p));
}

void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, Axis(child.Rect().sizeDelta, axis));
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(Node& child, int axis, bool control, bool expand, float& min,
                                                 float& preferred, float& flexible) const {
    // A child whose size the group does not control brings its current size as both minimum and
    // preferred, so it neither shrinks nor grows.
    if (!control) {
        min = preferred = Axis(child.Rect().sizeDelta, axis);
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion also applies to children of uncontrolled size: their slot grows, and they
    // are aligned inside it at their own size.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // True when `axis` runs across the direction of the line, as with the height in a horizontal
    // group. Across the line the largest child decides the size; along it the sizes add up.
    bool alongOther = isVertical != (axis == 1);
    auto children = RectChildren();
    for (Node* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (alongOther) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after every child, so the last one is taken off again. Minimums of 50
    // and 30 with a spacing of 10 and a padding of 20 give 20 + 60 + 40 - 10 = 110. Without
    // children no gap was added, and the total stays at the padding.
    if (!alongOther && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Axis(GetNode()->Rect().GetRect().Size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float align = AlignmentOnAxis(axis);
    float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    bool alongOther = isVertical != (axis == 1);
    auto children = RectChildren();
    if (alongOther) {
        float inner = size - pad;
        for (Node* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // A flexible child fills the inner space, while others stop at their preferred size:
            // with 100 inside, a minimum of 20 and a preferred size of 60, the slot is 60, or 100
            // if flexible. The inner `max` keeps the upper bound from falling below the lower one,
            // which `std::clamp` requires.
            float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - Axis(child->Rect().sizeDelta, axis)) * align);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0;
    // Compares the real size with the preferred total from CalcAlongAxis; both include the
    // padding.
    float surplus = size - total_[axis][1];
    if (surplus > 0) {
        // With nothing flexible the whole line is shifted by the alignment. The padding is
        // subtracted first because StartOffset adds it again. Otherwise the surplus is shared by
        // weight: 100 spare units and weights of 1 and 3 give a multiplier of 25, so the children
        // gain 25 and 75. This test also keeps the division away from zero.
        if (total_[axis][2] == 0)
            pos = StartOffset(axis, total_[axis][1] - pad);
        else
            flexMultiplier = surplus / total_[axis][2];
    }
    // Between the minimum and preferred totals, children grow together: a size of 150 between 100
    // and 200 gives 0.5, so each gets half of its own range. Below the minimum the factor is 0 and
    // the line overflows. When both totals are equal, the factor has no effect and the division by
    // zero is skipped.
    float lerp = 0;
    if (total_[axis][0] != total_[axis][1])
        lerp = std::clamp((size - total_[axis][0]) / (total_[axis][1] - total_[axis][0]), 0.0f, 1.0f);
    for (Node* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float childSize = min + (preferred - min) * lerp + flexible * flexMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildAlongAxis(*child, axis, pos + (childSize - Axis(child->Rect().sizeDelta, axis)) * align);
        // Advances by the slot, not by the child's own size, so an uncontrolled child smaller than
        // its slot does not pull the next one closer.
        pos += childSize + spacing;
    }
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    int count = static_cast<int>(RectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // Seven children in three rows need ceil(2.333) = 3 columns. The small subtraction stops a
        // quotient that rounding left just above a whole number from adding a column.
        minColumns = preferredColumns =
            constraintCount > 0 ? static_cast<int>(std::ceil(count / static_cast<float>(constraintCount) - 0.001f)) : 0;
    } else {
        // A flexible grid can shrink to one column but prefers a nearly square block: ten children
        // ask for ceil(3.16) = 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = static_cast<float>(padding.Horizontal());
    // Columns are counted with a gap each, and one gap is removed at the end. The flexible size of
    // -1 means unset, leaving the question to other elements or the fallback of 0.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(RectChildren().size());
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        rows =
            constraintCount > 0 ? static_cast<int>(std::ceil(count / static_cast<float>(constraintCount) - 0.001f)) : 0;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = constraintCount;
    } else {
        // The width set by the preceding horizontal passes decides how the cells wrap, so the
        // height cannot be calculated before them. One gap is added because the last cell needs
        // none after it: a width of 320 with cells of 100 and gaps of 10 holds 330 / 110 = 3.
        float width = GetNode()->Rect().GetRect().width;
        int perRow = std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) /
                                                             (cellSize.x + spacing.x))));
        rows = static_cast<int>(std::ceil(count / static_cast<float>(perRow)));
    }
    float v = static_cast<float>(padding.Vertical()) + (cellSize.y + spacing.y) * rows - spacing.y;
    SetLayoutInputForAxis(v, v, -1, 1);
}

// Places the children on both axes at once, since the number of rows and columns can depend on the
// final width and height together.
void GridLayoutGroup::SetLayoutVertical() {
    auto children = RectChildren();
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    Rect rect = GetNode()->Rect().GetRect();
    int countX = 1, countY = 1;
    // At least one, because the count is used as a divisor below.
    int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        countX = fixed;
        if (count > countX) countY = count / countX + (count % countX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        countY = fixed;
        if (count > countY) countX = count / countY + (count % countY > 0 ? 1 : 0);
    } else {
        auto fit = [](float space, int pad, float cell, float gap) {
            // Cells that take up no room would all fit, and the division would fail; the clamps
            // below cut this large count down to the number of children.
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
        };
        countX = fit(rect.width, padding.Horizontal(), cellSize.x, spacing.x);
        countY = fit(rect.height, padding.Vertical(), cellSize.y, spacing.y);
    }
    // The corner value holds right in its lowest bit and lower in the next, so LowerRight, which
    // is 3, mirrors both axes.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = countX;
        // The block is aligned by the cells in use: two children in a grid of five columns count
        // as two columns wide. In a flexible grid with horizontal filling, rows beyond those that
        // fit are not counted in `actualY`, but their children are still placed, past the edge of
        // the block.
        actualX = std::clamp(countX, 1, count);
        actualY = std::clamp(countY, 1, static_cast<int>(std::ceil(count / static_cast<float>(perMain))));
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, count);
        actualX = std::clamp(countX, 1, static_cast<int>(std::ceil(count / static_cast<float>(perMain))));
    }
    float requiredX = actualX * cellSize.x + (actualX - 1) * spacing.x;
    float requiredY = actualY * cellSize.y + (actualY - 1) * spacing.y;
    float startX = StartOffset(0, requiredX), startY = StartOffset(1, requiredY);
    for (int i = 0; i < count; ++i) {
        // `perMain` cells are filled along the start axis before the other index advances. With
        // three per row, child 4 gets x = 1 and y = 1.
        int x = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int y = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, startX + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, startY + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    Node& node = *GetNode();
    // The size comes from this same node, for example from a group beside the fitter, whose totals
    // the calculation pass for this axis has just filled in.
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(node, axis) : LayoutUtility::GetPreferredSize(node, axis);
    node.Rect().SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                          size);
}

// Works in the vertical pass for every mode, when the horizontal passes have already settled the
// widths. A ratio of zero or less is ignored, which also protects the divisions.
void AspectRatioFitter::SetLayoutVertical() {
    if (aspectMode == AspectMode::None || aspectRatio <= 0) return;
    RectTransform& r = GetNode()->Rect();
    Rect own = r.GetRect();
    using A = RectTransform::Axis;
    switch (aspectMode) {
        case AspectMode::WidthControlsHeight:
            r.SetSizeWithCurrentAnchors(A::Vertical, own.width / aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            r.SetSizeWithCurrentAnchors(A::Horizontal, own.height * aspectRatio);
            break;
        default: {
            Node* parent = GetNode()->Parent();
            if (!parent) return;
            Vector2 p = parent->Rect().GetRect().Size();
            // Tries the parent's full width first. For a parent of 200 by 100 and a ratio of 1
            // that gives 200 by 200, which does not fit inside: EnvelopeParent keeps it, while
            // FitInParent switches to the full height and gets 100 by 100.
            float w = p.x, h = p.x / aspectRatio;
            bool fitsInside = h <= p.y;
            if ((aspectMode == AspectMode::FitInParent) != fitsInside) {
                h = p.y;
                w = p.y * aspectRatio;
            }
            // With anchors stretched over the parent, `sizeDelta` is the difference from the
            // parent's size, so 100 by 100 inside 200 by 100 is stored as -100 and 0.
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.anchoredPosition = {};
            r.sizeDelta = {w - p.x, h - p.y};
            break;
        }
    }
}

// The order matters: wrapping content needs its final width before its height can be calculated,
// and placing on an axis reads what the calculation on it stored.
void LayoutRebuilder::ForceRebuildLayoutImmediate(Node& root) {
    CalcPass(root, 0);
    ControlPass(root, 0);
    CalcPass(root, 1);
    ControlPass(root, 1);
}

void LayoutRebuilder::EndOfFramePass(Engine& engine) {
    // Taking the list out makes a registration last for one pass. An element that registers again
    // during a rebuild lands in the new list and waits for the next pass, and unregistering during
    // this pass does not remove it from the stages still to come.
    auto requests = std::exchange(Registered(), {});
    auto each = [&](CanvasUpdate stage) {
        for (auto& ref : requests)
            if (Component* c = ref.Get())
                if (auto* e = dynamic_cast<ICanvasElement*>(c)) {
                    try {
                        e->Rebuild(stage);
                    } catch (const std::exception& ex) {
                        Log::Error("Exception in a canvas rebuild of " + c->TypeName() + ": " + ex.what());
                    }
                }
    };
    each(CanvasUpdate::Prelayout);
    std::vector<Node*> roots;
    std::unordered_set<const Node*> seen;
    // Several controllers can lead to the same topmost group; `seen` keeps that node from being
    // added twice.
    for (ILayoutController* c : engine.FindComponents<ILayoutController>()) {
        auto* component = dynamic_cast<Component*>(c);
        if (!component || !component->IsActiveAndEnabled()) continue;
        Node* root = component->GetNode();
        while (root->Parent() && HasGroup(*root->Parent())) root = root->Parent();
        if (seen.insert(root).second) roots.push_back(root);
    }
    // Roots inside other roots are laid out with them.
    for (Node* root : roots) {
        bool nested = false;
        // The climb above stops at a parent without a group, so a group below a plain node becomes
        // a root of its own even if another root lies further up. The passes of the outer root
        // walk through the plain node and reach it anyway.
        for (const Node* p = root->Parent(); p && !nested; p = p->Parent()) nested = seen.count(p) && HasLayout(*p);
        if (!nested) ForceRebuildLayoutImmediate(*root);
    }
    each(CanvasUpdate::Layout);
    each(CanvasUpdate::PostLayout);
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    auto* c = dynamic_cast<Component*>(element);
    if (!c) return;
    // A second registration before the next pass changes nothing, so the element is called once
    // per stage.
    for (auto& ref : Registered())
        if (ref.Get() == c) return;
    Registered().emplace_back(c);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    auto* c = dynamic_cast<Component*>(element);
    std::erase_if(Registered(), [c](const Ref<Component>& r) { return r.Get() == c; });
}

// Registers every public data field of the components under its own name. A field added to one of
// these classes needs a line here as well.
void RegisterLayoutTypes() {
    auto& registry = ComponentRegistry::Instance();
    auto& element = registry.Register<LayoutElement>("engine::LayoutElement", PhaseNone);
    AddField(element, "ignoreLayout", &LayoutElement::ignoreLayout);
    AddField(element, "minWidth", &LayoutElement::minWidth);
    AddField(element, "minHeight", &LayoutElement::minHeight);
    AddField(element, "preferredWidth", &LayoutElement::preferredWidth);
    AddField(element, "preferredHeight", &LayoutElement::preferredHeight);
    AddField(element, "flexibleWidth", &LayoutElement::flexibleWidth);
    AddField(element, "flexibleHeight", &LayoutElement::flexibleHeight);
    AddField(element, "layoutPriority", &LayoutElement::layoutPriority);
    // The `typed` argument is a null pointer that carries only the type. The casts are needed
    // because `&T::padding` has the type of a member of the base class that declares it, not of
    // `T`.
    auto group = [](auto& type, auto* typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        AddField(type, "padding", static_cast<RectOffset T::*>(&T::padding));
        AddField(type, "childAlignment", static_cast<TextAnchor T::*>(&T::childAlignment));
    };
    auto line = [&](auto& type, auto* typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        group(type, typed);
        AddField(type, "spacing", static_cast<float T::*>(&T::spacing));
        AddField(type, "childForceExpandWidth", static_cast<bool T::*>(&T::childForceExpandWidth));
        AddField(type, "childForceExpandHeight", static_cast<bool T::*>(&T::childForceExpandHeight));
        AddField(type, "childControlWidth", static_cast<bool T::*>(&T::childControlWidth));
        AddField(type, "childControlHeight", static_cast<bool T::*>(&T::childControlHeight));
    };
    auto& h = registry.Register<HorizontalLayoutGroup>("engine::HorizontalLayoutGroup", PhaseNone);
    line(h, static_cast<HorizontalLayoutGroup*>(nullptr));
    auto& v = registry.Register<VerticalLayoutGroup>("engine::VerticalLayoutGroup", PhaseNone);
    line(v, static_cast<VerticalLayoutGroup*>(nullptr));
    auto& grid = registry.Register<GridLayoutGroup>("engine::GridLayoutGroup", PhaseNone);
    // The grid shares just the base fields: its `spacing` is a vector, not the single number that
    // the line groups register.
    group(grid, static_cast<GridLayoutGroup*>(nullptr));
    AddField(grid, "cellSize", &GridLayoutGroup::cellSize);
    AddField(grid, "spacing", &GridLayoutGroup::spacing);
    AddField(grid, "startCorner", &GridLayoutGroup::startCorner);
    AddField(grid, "startAxis", &GridLayoutGroup::startAxis);
    AddField(grid, "constraint", &GridLayoutGroup::constraint);
    AddField(grid, "constraintCount", &GridLayoutGroup::constraintCount);
    auto& fitter = registry.Register<ContentSizeFitter>("engine::ContentSizeFitter", PhaseNone);
    AddField(fitter, "horizontalFit", &ContentSizeFitter::horizontalFit);
    AddField(fitter, "verticalFit", &ContentSizeFitter::verticalFit);
    auto& aspect = registry.Register<AspectRatioFitter>("engine::AspectRatioFitter", PhaseNone);
    AddField(aspect, "aspectMode", &AspectRatioFitter::aspectMode);
    AddField(aspect, "aspectRatio", &AspectRatioFitter::aspectRatio);
}

}  // namespace engine
