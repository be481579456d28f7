/*
 * Keeps a small set of live nodes placed over a long scrolled content. Calls that change the range
 * and the late update end in a view's `Update`, which limits the offset, finds the indices in
 * view, recycles the rest and asks the owner's factory for missing nodes. The factory normally
 * calls back into `NewListViewItem`, which draws on the nodes `Recycle` put aside. An init call
 * must come first, as it sets the factory and the flag that the layout calls test. The list and
 * the staggered grid also remember measured heights, so their totals can shift while scrolling.
 */
#include "platform/engine/ui/LoopListView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/LoopEndlessListView.h"
#include "platform/engine/ui/LoopListSnap.h"
#include "platform/engine/ui/ScrollRect.h"

namespace engine {
namespace {

// With anchor and pivot at the top centre, `anchoredPosition.y` is the negated distance from the
// content's top to the row's top, whatever its height.
void HangFromTop(RectTransform& r) { r.anchorMin = r.anchorMax = r.pivot = {0.5f, 1.0f}; }

}  // namespace

ScrollRect* LoopViewBase::Scroll() const { return GetComponent<ScrollRect>(); }

Node* LoopViewBase::Content() const {
    ScrollRect* s = Scroll();
    return s ? s->content.Get() : nullptr;
}

float LoopViewBase::ViewHeight() const {
    ScrollRect* s = Scroll();
    return s ? s->ViewNode()->Rect().GetRect().height : GetNode()->Rect().GetRect().height;
}

float LoopViewBase::Offset() const {
    Node* c = Content();
    return c ? std::max(0.0f, c->Rect().anchoredPosition.y) : 0.0f;
}

Node* LoopViewBase::ShownItemByIndex(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.Get();
}

// Pooled references that no longer resolve are dropped until a live node turns up. Of two
// templates with one name the later is used. Null comes back when the template or the content is
// lacking.
Node* LoopViewBase::NewListViewItem(const std::string& templateName) {
    auto& free = free_[templateName];
    while (!free.empty()) {
        Node* n = free.back().Get();
        free.pop_back();
        if (n) {
            n->SetActive(true);
            return n;
        }
    }
    Node* source = nullptr;
    for (auto& t : itemTemplates)
        if (t && t->Name() == templateName) source = t.Get();
    Node* content = Content();
    if (!source || !content) return nullptr;
    Node* made = GetEngine()->Instantiate(*source, content, templateName);
    templateOf_[made->Id()] = templateName;
    made->SetActive(true);
    return made;
}

// Hides the node and returns it to its template's pool; a node that didn't come from
// `NewListViewItem` has no template recorded and is just hidden. The erase would upset a loop over
// `shown_`, so such loops gather their indices first.
void LoopViewBase::Recycle(int index) {
    auto it = shown_.find(index);
    if (it == shown_.end()) return;
    if (Node* n = it->second.Get()) {
        n->SetActive(false);
        auto t = templateOf_.find(n->Id());
        if (t != templateOf_.end()) free_[t->second].emplace_back(n);
    }
    shown_.erase(it);
}

void LoopViewBase::Begin(int count) {
    count_ = std::max(0, count);
    inited_ = true;
    if (Node* c = Content()) {
        HangFromTop(c->Rect());
        c->Rect().anchoredPosition = {0, 0};
    }
}

void LoopViewBase::SetListItemCount(int count, bool resetPos) {
    if (!inited_) return;
    count_ = std::max(0, count);
    std::vector<int> gone;  // indices past the new end leave at once
    for (auto& [index, ref] : shown_)
        if (index >= count_) gone.push_back(index);
    for (int index : gone) Recycle(index);
    if (resetPos)
        if (Node* c = Content()) c->Rect().anchoredPosition = {0, 0};
    Update(true);
}

void LoopViewBase::RefreshAllShownItem() {
    if (inited_) Update(true);
}

void LoopViewBase::OnLateUpdate() {
    if (inited_) Update(false);
}

// A size of -1 marks an index not yet measured, so a measured height of 0 counts as real. `index`
// must not be negative.
float LoopViewBase::MeasuredOr(const std::vector<float>& sizes, int index, float fallback) const {
    if (index < static_cast<int>(sizes.size()) && sizes[static_cast<size_t>(index)] >= 0)
        return sizes[static_cast<size_t>(index)];
    if (fallback >= 0) return fallback;
    for (auto& t : itemTemplates)
        if (t) return t->Rect().GetRect().height;
    return 0;
}

// A default from the init settings outranks the last measured height. Without one, estimates
// follow the latest measurement: after rows of 30 and 50, row 2 counts as 50.
float LoopListView::SizeOf(int index) const {
    return MeasuredOr(sizes_, index, defaultSize_ >= 0 ? defaultSize_ : lastMeasured_);
}

void LoopListView::InitListView(int count, ItemFactory factory, const LoopListViewInitParam* initParam) {
    factory_ = std::move(factory);
    defaultSize_ = initParam ? initParam->itemDefaultWithPaddingSize : -1;
    Begin(count);
    Update(true);
}

// With rows of 40, padding 10, index 2 and offset 20, the row starts at 100 and the content goes
// to 80. The near end is clamped here, the far end in `Update` unless a drag is on.
void LoopListView::MovePanelToItemIndex(int index, float offset) {
    Node* content = Content();
    if (!inited_ || !content) return;
    index = std::clamp(index, 0, std::max(0, count_ - 1));
    float pos = 0;
    for (int i = 0; i < index; ++i) pos += SizeOf(i) + itemPadding;
    content->Rect().anchoredPosition.y = std::max(0.0f, pos - offset);
    Update(false);
}

float LoopListView::TopOf(int index) const {
    float pos = 0;
    for (int i = 0; i < index; ++i) pos += SizeOf(i) + itemPadding;
    return pos;
}

int LoopListView::CurSnapNearestItemIndex() const {
    ScrollRect* s = Scroll();
    return s && inited_ ? ItemNearestSnapPoint(*this, *s, snapPoint) : -1;
}

// Stores the target for the late updates to move towards. A later call replaces it, and a speed of
// 0 or less makes the next late update jump there.
void LoopListView::SetSnapTargetItemIndex(int index, float speed) {
    if (!inited_ || count_ <= 0) return;
    snapTarget_ = std::clamp(index, 0, count_ - 1);
    snapSpeed_ = speed;
    // A snap asked for during a drag ends the drag: the content no longer follows the pointer.
    if (ScrollRect* s = Scroll(); s && s->Dragging()) s->OnEndDrag(PointerEvent{});
}

float LoopListView::VerticalVelocity() const {
    ScrollRect* s = Scroll();
    return s ? s->velocity.y : 0.0f;
}

std::optional<Vector2> LoopListView::ItemTopLeftInViewport(int index) const {
    Node* item = ShownItemByIndex(index);
    if (!item) return std::nullopt;
    ScrollRect* s = Scroll();
    Node* view = s ? s->ViewNode() : GetNode();
    const Vector3 itemCorner = item->Rect().GetWorldCorners()[1];
    const Vector3 viewCorner = view->Rect().GetWorldCorners()[1];
    return Vector2{itemCorner.x - viewCorner.x, itemCorner.y - viewCorner.y};
}

void LoopListView::OnBeginDrag(const PointerEvent&) {
    snapTarget_.reset();
    OnBeginDragAction.Invoke();
}

void LoopListView::OnDrag(const PointerEvent&) { OnDragingAction.Invoke(); }

void LoopListView::OnEndDrag(const PointerEvent&) { OnEndDragAction.Invoke(); }

// The order matters: the snap moves the content, the base lays out rows for that position, and the
// nearest row is then sought among them. Sought earlier, it would lag behind the layout.
void LoopListView::OnLateUpdate() {
    Node* content = Content();
    if (inited_ && snapTarget_ && content) {
        if (ScrollRect* s = Scroll()) s->StopMovement();
        const float total = TopOf(count_) - (count_ > 0 ? itemPadding : 0);
        // The row's centre goes to the snap point.
        const float view = ViewHeight();
        const float centre = TopOf(*snapTarget_) + SizeOf(*snapTarget_) / 2;
        // Rows near the ends may not reach the snap point: with total 500, view 200, snap point
        // 0.5 and a centre at 450, the wanted 350 becomes 300. It is worked out anew each frame,
        // as rows measured on the way change the sums.
        const float target = std::clamp(centre - snapPoint * view, 0.0f, std::max(0.0f, total - view));
        const float at = content->Rect().anchoredPosition.y;
        const float step = snapSpeed_ * static_cast<float>(GetEngine()->UnscaledDeltaTime());
        // Ending within one step avoids swinging around the target: from 100 to 130 with steps of
        // 10, the content goes to 110, 120, then exactly 130.
        if (std::fabs(target - at) <= step || snapSpeed_ <= 0) {
            content->Rect().anchoredPosition.y = target;
            snapTarget_.reset();
        } else {
            content->Rect().anchoredPosition.y = at + (target > at ? step : -step);
        }
    }
    LoopViewBase::OnLateUpdate();
    const int nearest = CurSnapNearestItemIndex();
    if (nearest != lastNearest_) {
        lastNearest_ = nearest;
        OnSnapNearestChanged.Invoke(nearest);
    }
}

// Estimated sizes give the offset's limit and the first row; the fill loop then replaces estimates
// with real heights, so the content's height is summed again at the end. Without content or
// factory nothing happens.
void LoopListView::Update(bool refill) {
    Node* content = Content();
    if (!content || !factory_) return;
    sizes_.resize(static_cast<size_t>(count_), -1);
    float total = 0;
    for (int i = 0; i < count_; ++i) total += SizeOf(i) + (i > 0 ? itemPadding : 0);
    float view = ViewHeight();
    float offset = std::min(Offset(), std::max(0.0f, total - view));
    // A drag may pull the content past its ends (the elastic pull); the scroll view brings it back on release.
    ScrollRect* scroll = Scroll();
    if (!scroll || !scroll->Dragging()) content->Rect().anchoredPosition.y = offset;
    // The first row reaching the offset (by the sizes known so far), then rows until the view is full.
    int first = -1;
    float pos = 0;
    for (int i = 0; i < count_; ++i) {
        float size = SizeOf(i);
        // For rows of 50, padding 10 and offset 120, rows 0 and 1 end at 50 and 110, so row 2 is
        // first with `pos` at 120. An empty list leaves `first` at -1, which recycles everything
        // shown.
        if (pos + size >= offset) {
            first = i;
            break;
        }
        pos += size + itemPadding;
    }
    // Rows above the range are pooled before the fill so that the factory can reuse them at once.
    // Rows below must wait, since real heights decide where the view is full.
    std::vector<int> before;
    for (auto& [index, ref] : shown_)
        if (index < first || first < 0 || !ref.Get()) before.push_back(index);
    for (int index : before) Recycle(index);
    int last = first - 1;
    for (int i = first; first >= 0 && i < count_ && pos <= offset + view; ++i) {
        Node* row = ShownItemByIndex(i);
        if (!row || refill) {
            Node* made = factory_(*this, i);
            // The old row is pooled after the factory has answered, so it can't be handed out as a
            // free one for its own index. A null answer leaves a gap of the estimated height, and
            // the next layout asks again.
            if (row && made != row) Recycle(i);
            row = made;
        }
        last = i;
        float size = SizeOf(i);
        if (row) {
            shown_[i] = row;
            HangFromTop(row->Rect());
            row->Rect().anchoredPosition = {0, -pos};
            size = row->Rect().GetRect().height;
            sizes_[i] = lastMeasured_ = size;
        }
        pos += size + itemPadding;
    }
    std::vector<int> after;
    for (auto& [index, ref] : shown_)
        if (index > last) after.push_back(index);
    for (int index : after) Recycle(index);
    float measured = 0;
    for (int i = 0; i < count_; ++i) measured += SizeOf(i) + (i > 0 ? itemPadding : 0);
    content->Rect().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, measured);
}

// A view 320 wide with cells of 100 gives 3 columns. The minimum of 1 keeps the divisions in
// `Update` valid.
int LoopGridView::ColumnCount() const {
    float cell = 0;
    for (auto& t : itemTemplates)
        if (t) {
            cell = t->Rect().GetRect().width;
            break;
        }
    ScrollRect* s = Scroll();
    float width = s ? s->ViewNode()->Rect().GetRect().width : GetNode()->Rect().GetRect().width;
    return cell > 0 ? std::max(1, static_cast<int>(std::floor(width / cell))) : 1;
}

void LoopGridView::InitGridView(int count, ItemFactory factory) {
    factory_ = std::move(factory);
    Begin(count);
    Update(true);
}

void LoopGridView::Update(bool refill) {
    Node* content = Content();
    if (!content || !factory_ || itemTemplates.empty() || !itemTemplates.front()) return;
    Rect cell = itemTemplates.front()->Rect().GetRect();
    int columns = ColumnCount();
    int rows = (count_ + columns - 1) / columns;
    float total = static_cast<float>(rows) * cell.height;
    float view = ViewHeight();
    float offset = std::min(Offset(), std::max(0.0f, total - view));
    content->Rect().anchoredPosition.y = offset;
    content->Rect().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, total);
    int firstRow = cell.height > 0 ? static_cast<int>(offset / cell.height) : 0;
    int lastRow = cell.height > 0 ? std::min(rows - 1, static_cast<int>((offset + view) / cell.height)) : rows - 1;
    // With 10 items in 3 columns, cells 80 high, a view of 200 and offset 100, rows 1 to 3 are in
    // range: indices 3 to 9, the count cutting off 10 and 11.
    int first = firstRow * columns, last = std::min(count_ - 1, (lastRow + 1) * columns - 1);
    std::vector<int> leaving;
    for (auto& [index, ref] : shown_)
        if (index < first || index > last || !ref.Get()) leaving.push_back(index);
    for (int index : leaving) Recycle(index);
    float width = content->Rect().GetRect().width;
    for (int i = first; i <= last; ++i) {
        Node* item = ShownItemByIndex(i);
        int row = i / columns, column = i % columns;
        if (!item || refill) {
            Node* made = factory_(*this, i, row, column);
            if (item && made != item) Recycle(i);
            item = made;
        }
        if (!item) continue;
        shown_[i] = item;
        HangFromTop(item->Rect());
        // Must follow `HangFromTop`, which centres the pivot. The anchor stays at the top centre,
        // so x starts half a width to the left: for width 300 and cells of 100, column 2 stands at
        // -150 + 200 = 50.
        item->Rect().pivot = {0, 1};
        item->Rect().anchoredPosition = {-width * 0.5f + cell.width * static_cast<float>(column),
                                         -cell.height * static_cast<float>(row)};
    }
}

// Here `offset` is added, while the list subtracts it: row 3 of 80-high cells with offset 20
// scrolls to 260.
void LoopGridView::MovePanelToItemByRowColumn(int row, int /*column*/, float offset) {
    Node* content = Content();
    if (!inited_ || !content || itemTemplates.empty() || !itemTemplates.front()) return;
    const float height = itemTemplates.front()->Rect().GetRect().height;
    content->Rect().anchoredPosition.y = std::max(0.0f, height * static_cast<float>(std::max(0, row)) + offset);
    Update(false);
}

float LoopStaggeredGridView::SizeOf(int index) const { return MeasuredOr(sizes_, index, -1); }

// The column count is raised to at least 1 because `Update` divides by it. Heights from an earlier
// init are forgotten.
void LoopStaggeredGridView::InitListView(int count, const StaggeredGridLayoutParam& layoutParam, ItemFactory factory) {
    factory_ = std::move(factory);
    param_ = layoutParam;
    param_.columnCount = std::max(1, param_.columnCount);
    sizes_.clear();
    Begin(count);
    Update(true);
}

// Runs one placement twice: a dry pass for the total that limits the offset, then a filling pass
// at that offset. Both start at item 0, since an item's column depends on the items before it:
// bottoms of 100, 60 and 60 choose column 1.
void LoopStaggeredGridView::Update(bool refill) {
    Node* content = Content();
    if (!content || !factory_) return;
    sizes_.resize(static_cast<size_t>(count_), -1);
    const int columns = param_.columnCount;
    const float width = content->Rect().GetRect().width;
    const float columnWidth =
        std::max(0.0f, (width - param_.columnPadding * static_cast<float>(columns - 1)) / static_cast<float>(columns));
    const float view = ViewHeight();
    // Places every item by the heights known so far; the shown ones are filled (and measured) on the way.
    auto layout = [&](float offset, bool fill) {
        std::vector<float> bottoms(static_cast<size_t>(columns), 0.0f);
        for (int i = 0; i < count_; ++i) {
            const size_t column =
                static_cast<size_t>(std::min_element(bottoms.begin(), bottoms.end()) - bottoms.begin());
            const float top = bottoms[column] > 0 ? bottoms[column] + param_.itemPadding : 0.0f;
            float size = SizeOf(i);
            // Visibility is judged by the height known before the factory runs. The measured
            // height then goes into the column's bottom, so later items are placed by it in the
            // same pass.
            const bool visible = top <= offset + view && top + size >= offset;
            if (fill && !visible) Recycle(i);
            if (fill && visible) {
                Node* item = ShownItemByIndex(i);
                if (!item || refill) {
                    Node* made = factory_(*this, i);
                    if (item && made != item) Recycle(i);
                    item = made;
                }
                if (item) {
                    shown_[i] = item;
                    HangFromTop(item->Rect());
                    item->Rect().pivot = {0, 1};
                    item->Rect().anchoredPosition = {
                        -width * 0.5f + (columnWidth + param_.columnPadding) * static_cast<float>(column), -top};
                    size = sizes_[static_cast<size_t>(i)] = item->Rect().GetRect().height;
                }
            }
            bottoms[column] = top + size;
        }
        return *std::max_element(bottoms.begin(), bottoms.end());
    };
    const float total = layout(0, false);
    const float offset = std::min(Offset(), std::max(0.0f, total - view));
    content->Rect().anchoredPosition.y = offset;
    // The filling pass visits just the indices below the count, so shown entries past it have to
    // be dropped here.
    std::vector<int> gone;
    for (auto& [index, ref] : shown_)
        if (index >= count_ || !ref.Get()) gone.push_back(index);
    for (int index : gone) Recycle(index);
    content->Rect().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, layout(offset, true));
}

// The staggered grid's columns and paddings and the endless list's settings aren't bound as
// fields; they arrive with the init calls.
void RegisterLoopViewTypes() {
    auto& registry = ComponentRegistry::Instance();
    auto& list = registry.Register<LoopListView>("engine::LoopListView", PhaseLateUpdate);
    AddField(list, "itemTemplates", &LoopListView::itemTemplates);
    AddField(list, "itemPadding", &LoopListView::itemPadding);
    AddField(list, "snapPoint", &LoopListView::snapPoint);
    auto& grid = registry.Register<LoopGridView>("engine::LoopGridView", PhaseLateUpdate);
    AddField(grid, "itemTemplates", &LoopGridView::itemTemplates);
    auto& staggered = registry.Register<LoopStaggeredGridView>("engine::LoopStaggeredGridView", PhaseLateUpdate);
    AddField(staggered, "itemTemplates", &LoopStaggeredGridView::itemTemplates);
    auto& endless = registry.Register<LoopEndlessListView>("engine::LoopEndlessListView", PhaseLateUpdate);
    AddField(endless, "itemTemplates", &LoopEndlessListView::itemTemplates);
}

}  // namespace engine
