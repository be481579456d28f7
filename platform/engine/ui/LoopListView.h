#pragma once
// Recycling list and grid views over a scroll view (vertical: the content hangs from the view's top and
// scrolls down). Only the rows of the shown range exist as active nodes; rows that leave it are deactivated
// and kept per template for reuse; the owner's factory fills a row for each index that becomes shown.
//
// List: the factory (view, index) returns the row for the index, normally taken through
// `NewListViewItem(template name)`; a row's height is read from its own rectangle after the factory ran
// (indices not yet shown count as the last measured height, or the first template's). Rows stand one below
// the other with `itemPadding` between them.
// Grid: cells of the first template's size in as many columns as the view's width holds (at least one); the
// factory (view, index, row, column) fills a cell, taken through `NewListViewItem`.
// Staggered grid: `columnCount` columns of equal width; each item goes to the column whose bottom is highest
// so far (the leftmost of equals), its height read from its own rectangle after the factory ran.
// List snapping: the snapped item is the shown row whose centre is nearest the snap point, a fraction of the
// view's height from its top (ItemNearestSnapPoint). `SetSnapTargetItemIndex` moves a row's centre to the snap
// point at a speed (units per second of unscaled time), stopping the scroll's inertia; `ClearSnapData` drops
// the target; `OnSnapNearestChanged` is raised in the late update when the snapped row changes. The list also
// relays the scroll's begin, drag and end-of-drag notices.
// All: `SetListItemCount(count, resetPos)` changes the count (resetPos: back to the start; else the offset
// is kept, clamped to the new content); `RefreshAllShownItem` asks the factory again for every shown index;
// the shown range follows the content's position in the late update of every frame and after each call.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"

namespace engine {

class ScrollRect;

class LoopViewBase : public Component {
public:
    std::vector<Ref<Node>> itemTemplates;

    bool ListViewInited() const { return inited_; }
    int ItemTotalCount() const { return count_; }
    // A row of the named template: a recycled one when there is one, else a new instance under the content.
    Node* NewListViewItem(const std::string& templateName);
    void SetListItemCount(int count, bool resetPos = true);
    void RefreshAllShownItem();
    // The shown rows by index.
    const std::unordered_map<int, NodeRef>& ShownItems() const { return shown_; }
    Node* ShownItemByIndex(int index) const;

protected:
    void OnLateUpdate() override;
    ScrollRect* Scroll() const;
    Node* Content() const;
    float ViewHeight() const;
    float Offset() const;
    void Recycle(int index);
    void Begin(int count);
    // The measured height at the index, else the fallback when not negative, else the first template's.
    float MeasuredOr(const std::vector<float>& sizes, int index, float fallback) const;
    // Lays out the shown range; with `refill` every shown index is asked again.
    virtual void Update(bool refill) = 0;

    bool inited_ = false;
    int count_ = 0;
    std::unordered_map<int, NodeRef> shown_;

private:
    std::unordered_map<std::string, std::vector<NodeRef>> free_;
    std::unordered_map<uint64_t, std::string> templateOf_;
};

// Settings a list takes when it is initialised.
struct LoopListViewInitParam {
    // The height counted for a row not yet measured (negative: the last measured one, or the first
    // template's).
    float itemDefaultWithPaddingSize = -1;
};

class LoopListView : public LoopViewBase, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    using ItemFactory = std::function<Node*(LoopListView&, int index)>;
    float itemPadding = 0;
    // Fraction of the view's height from its top.
    float snapPoint = 0;

    Event<> OnBeginDragAction;
    Event<> OnDragingAction;
    Event<> OnEndDragAction;
    Event<int> OnSnapNearestChanged;

    void InitListView(int count, ItemFactory factory, const LoopListViewInitParam* initParam = nullptr);
    // Scrolls so that the row at `index` (clamped to the list) starts `offset` below the view's top, as far as
    // the content reaches; rows not yet measured count as in the layout.
    void MovePanelToItemIndex(int index, float offset);

    // The shown row nearest the snap point (-1 when none is shown).
    int CurSnapNearestItemIndex() const;
    // Moves the item (clamped to the list) to the snap point at `speed`, as far as the content reaches. During a
    // drag it ends the scroll's drag first.
    void SetSnapTargetItemIndex(int index, float speed);
    void ClearSnapData() { snapTarget_.reset(); }
    std::optional<int> SnapTargetItemIndex() const { return snapTarget_; }
    // The scroll's velocity along the list (positive: towards later items); 0 without a scroll view.
    float VerticalVelocity() const;
    // The shown item's top-left corner from the view's top-left corner (world units, y up: positive when the
    // item's top lies above the view's top); none for an item not shown.
    std::optional<Vector2> ItemTopLeftInViewport(int index) const;

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

protected:
    void Update(bool refill) override;
    void OnLateUpdate() override;

private:
    float SizeOf(int index) const;
    // The item's top from the content's top.
    float TopOf(int index) const;
    std::optional<int> snapTarget_;
    float snapSpeed_ = 0;
    int lastNearest_ = -1;
    ItemFactory factory_;
    std::vector<float> sizes_;  // measured heights by index (negative: not measured)
    float lastMeasured_ = -1;
    float defaultSize_ = -1;
};

class LoopGridView : public LoopViewBase {
public:
    using ItemFactory = std::function<Node*(LoopGridView&, int index, int row, int column)>;

    void InitGridView(int count, ItemFactory factory);
    int ColumnCount() const;
    // Scrolls so that the row starts at the view's top, moved on by `offset`; clamped to the content. The
    // column is taken for symmetry with a horizontal grid and does not move a vertical one.
    void MovePanelToItemByRowColumn(int row, int column, float offset = 0);

protected:
    void Update(bool refill) override;

private:
    ItemFactory factory_;
};

struct StaggeredGridLayoutParam {
    int columnCount = 1;
    float columnPadding = 0;  // between columns
    float itemPadding = 0;    // between items of a column
};

class LoopStaggeredGridView : public LoopViewBase {
public:
    using ItemFactory = std::function<Node*(LoopStaggeredGridView&, int index)>;

    void InitListView(int count, const StaggeredGridLayoutParam& layoutParam, ItemFactory factory);
    const StaggeredGridLayoutParam& LayoutParam() const { return param_; }

protected:
    void Update(bool refill) override;

private:
    float SizeOf(int index) const;
    ItemFactory factory_;
    StaggeredGridLayoutParam param_;
    std::vector<float> sizes_;  // measured heights by index (negative: not measured)
};

void RegisterLoopViewTypes();

}  // namespace engine
