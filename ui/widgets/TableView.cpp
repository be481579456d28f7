/*
 * Lays out a scrolling list by turning a scroll offset into a range of cell indices. CreateTable
 * sizes the content through InitView, and scrolling updates the offset in OnScroll; both end in
 * CalCellIndex, which works out the range and the focused cell and calls UpdateCells when cells
 * need filling. UpdateCells retires cells outside the range before it asks for new ones, so a
 * retired node can serve again in the same pass.
 */
#include "ui/widgets/TableView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Conversions.h"
#include "platform/engine/Engine.h"

Event<TableView*, int, engine::Node*> TableView::CreateCellEvent;

// Drops the handlers of all tables at once, since the event is shared.
void TableView::ResetStaticFields() { CreateCellEvent.Clear(); }

void TableView::OnCreate() {
    _mScrollRect = GetComponent<engine::ScrollRect>();
    _mRectTransform = GetNode();
}

void TableView::OnEnable() {
    if (!_init) StartRoutine(InitRoutine());
    if (auto* scroll = _mScrollRect.Get())
        scrollToken_ = scroll->onValueChanged.Add([this](engine::Vector2 p) { OnScroll(p); });
    if (CellName.empty() && MCell) CellName = MCell->Name();
}

void TableView::OnDisable() {
    if (auto* scroll = _mScrollRect.Get(); scroll && scrollToken_) scroll->onValueChanged.Remove(scrollToken_);
    scrollToken_ = 0;
}

engine::Routine TableView::InitRoutine() {
    co_await engine::NextFrame();
    // Checked again after the wait: a table switched off and on within that frame may have started
    // this routine twice, and only the first may read the configuration.
    if (!_init) {
        ReadConfiguration();
        _init = true;
    }
}

// Runs once per table, so a later change to its own or the template's rectangle does not reach the
// sizes stored here.
void TableView::ReadConfiguration() {
    auto* scroll = _mScrollRect.Get();
    _mContentRectTransform = scroll ? scroll->content.Get() : nullptr;
    _mDirection = scroll && scroll->horizontal ? ViewDirection::Horizontal : ViewDirection::Vertical;
    bool horizontal = _mDirection == ViewDirection::Horizontal;
    engine::Rect own = GetNode()->Rect().GetRect();
    _mVisibleSize = horizontal ? own.width : own.height;
    if (engine::Node* cell = MCell.Get()) {
        engine::Rect r = cell->Rect().GetRect();
        MCellSize = horizontal ? r.width : r.height;
    }
}

engine::Routine TableView::CreateWhenReady(int count, bool hardRefresh, int moveToIndex, bool isBottomStart) {
    while (!_init) co_await engine::NextFrame();
    // Set only after the wait, so until then TotalCellCount still holds its earlier value.
    TotalCellCount = count;
    InitView(hardRefresh, moveToIndex, isBottomStart);
}

void TableView::CreateTable(int count, bool hardRefresh, int moveToIndex, bool isBottomStat) {
    if (_init) {
        TotalCellCount = count;
        InitView(hardRefresh, moveToIndex, isBottomStat);
        return;
    }
    StartRoutine(CreateWhenReady(count, hardRefresh, moveToIndex, isBottomStat));
}

void TableView::InitView(bool hardRefresh, int moveToIndex, bool isBottomStart) {
    _mTotalSize = (MCellSize + MCellInterval) * static_cast<float>(TotalCellCount);
    // Zero or negative when all cells fit; OnScroll then returns before using it.
    _mTotalScrollDistance = _mTotalSize - _mVisibleSize;
    bool vertical = _mDirection == ViewDirection::Vertical;
    if (engine::Node* content = _mContentRectTransform.Get()) {
        auto& r = content->Rect();
        r.anchorMin = r.anchorMax = r.pivot = Anchor();
        float& offset = vertical ? _mContentOffSet.y : _mContentOffSet.x;
        offset = std::min(offset, _mTotalSize);
        if (vertical) {
            r.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, _mTotalSize);
            r.anchoredPosition = {0, _mContentOffSet.y};
        } else {
            r.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, _mTotalSize);
            r.anchoredPosition = {-_mContentOffSet.x, 0};
        }
    }
    _mIsSizeEnough = _mVisibleSize < _mTotalSize;
    CalCellIndex(hardRefresh, moveToIndex, isBottomStart);
}

void TableView::CalCellIndex(bool hardRefresh, int moveToIndex, bool isBottomStart) {
    // Kept in a field because a move below can return before the refill; the OnScroll that follows
    // the move passes it back in, and the refresh is still carried out.
    _hardRefresh = hardRefresh;
    auto* scroll = _mScrollRect.Get();
    bool vertical = _mDirection == ViewDirection::Vertical;
    bool wantsMove = moveToIndex != -1 && moveToIndex < TotalCellCount && moveToIndex >= 0;
    float step = MCellSize + MCellInterval;
    if (vertical) {
        if (isBottomStart) {
            if (scroll) scroll->SetVerticalNormalizedPosition(0);
            if (!_mIsSizeEnough) _mContentOffSet.y = 0;
        } else if (wantsMove) {
            if (_mIsSizeEnough) {
                // Normalized position 1 is the top and 0 the bottom. With step 100, total 1000 and
                // visible 400, index 3 gives 1 - 300 / 600 = 0.5, which OnScroll turns back into
                // offset 300, the start of cell 3's step.
                float target = 1 - step * static_cast<float>(moveToIndex) / (_mTotalSize - _mVisibleSize);
                // A target within 0.01 counts as reached; the code then falls through and lays out
                // from the current offset instead of waiting for a scroll event.
                if (scroll && std::fabs(target - scroll->VerticalNormalizedPosition()) > 0.01f) {
                    scroll->SetVerticalNormalizedPosition(target);
                    return;
                }
            } else {
                _mContentOffSet.y = 0;
            }
        }
    } else if (wantsMove && _mIsSizeEnough && _mTotalSize > 0) {
        float target = step * static_cast<float>(moveToIndex) / _mTotalSize;
        if (scroll && std::fabs(target - scroll->HorizontalNormalizedPosition()) > 0.01f) {
            scroll->SetHorizontalNormalizedPosition(target);
            return;
        }
    }
    float offset = vertical ? _mContentOffSet.y : _mContentOffSet.x;
    float end = std::min(offset + _mVisibleSize, _mTotalSize);
    if (offset < -1) offset = 0;
    if (step > 0) {
        // With step 100, offset 250 and visible size 400, the start is 2 and the end 650 / 100 + 1
        // = 7, so cells 2 to 6 are shown, the partly visible ones included.
        _mStartIndex = std::max(0, base::SaturateToInt32(offset / step));
        _mEndIndex = std::min(TotalCellCount, base::SaturateToInt32(end / step) + 1);
    } else {
        // Without a positive step there is nothing to divide by, so every cell is in range.
        _mStartIndex = 0;
        _mEndIndex = TotalCellCount;
    }
    // Comes before the early return below, because the focus can move to another cell while the
    // range stays the same.
    UpdateFocus();
    if (_hardRefresh) {
        // An unchanged range is not refilled, even when CreateTable was called for new data; the
        // caller must ask for a hard refresh to have the visible cells filled again.
        _hardRefresh = false;
    } else if ((_lastStartIndex != -1 || _lastEndIndex != -1) && _lastStartIndex == _mStartIndex &&
               _lastEndIndex == _mEndIndex) {
        return;
    }
    _lastStartIndex = _mStartIndex;
    _lastEndIndex = _mEndIndex;
    UpdateCells();
}

void TableView::OnScroll(engine::Vector2 position) {
    if (!_mIsSizeEnough) return;
    _mContentOffSet.x = position.x * _mTotalScrollDistance;
    // Turns the position, which counts from the bottom, into a distance from the top: 0.25 of a
    // 600 scroll distance gives 450.
    _mContentOffSet.y = (1 - position.y) * _mTotalScrollDistance;
    CalCellIndex(_hardRefresh, -1, false);
}

void TableView::UpdateCells() {
    // The indices are collected first because erasing from _mCells while iterating over it would
    // invalidate the iterator.
    _delList.clear();
    for (auto& [index, ref] : _mCells)
        if (index < _mStartIndex || index >= _mEndIndex) _delList.insert(index);
    for (int index : _delList) {
        if (engine::Node* cell = _mCells[index].Get()) {
            _mReUseCellList.emplace_back(cell);
            cell->SetActive(false);
        }
        _mCells.erase(index);
    }
    for (int index = _mStartIndex; index < _mEndIndex; ++index) {
        auto it = _mCells.find(index);
        // A cell that stays in range keeps its node and is only announced again, so handlers must
        // cope with repeated calls for one index.
        if (it != _mCells.end() && it->second.Get())
            CreateCellEvent.Invoke(this, index, it->second.Get());
        else
            OnCellCreateAtIndex(index);
    }
}

void TableView::OnCellCreateAtIndex(int index) {
    engine::Node* content = _mContentRectTransform.Get();
    engine::Node* cell = nullptr;
    // Entries whose node no longer exists are dropped until a usable one turns up.
    while (!cell && !_mReUseCellList.empty()) {
        cell = _mReUseCellList.front().Get();
        _mReUseCellList.erase(_mReUseCellList.begin());
    }
    if (!cell) {
        engine::Node* source = MCell.Get();
        if (!source || !content) return;
        cell = GetEngine()->Instantiate(*source, content);
    }
    cell->SetName(CellName + std::to_string(index));
    if (content && cell->Parent() != content) cell->SetParent(content);
    auto& r = cell->Rect();
    r.localScale = {1, 1, 1};
    r.pivot = r.anchorMax = r.anchorMin = Anchor();
    // An interval also precedes the first cell: with size 100 and interval 10, cell 0 starts at 10
    // and cell 2 at 230.
    float d = MCellSize * static_cast<float>(index) + MCellInterval * static_cast<float>(index + 1);
    if (_mDirection == ViewDirection::Vertical)
        r.anchoredPosition = {0, d == 0 ? 0 : -d};
    else
        r.anchoredPosition = {d, 0};
    r.anchoredZ = 0;
    cell->SetActive(true);
    cell->SetSiblingIndex(static_cast<int>(cell->Parent() ? cell->Parent()->ChildCount() : 0));
    // Registered and active before the event, so a handler finds the cell in _mCells.
    _mCells[index] = cell;
    CreateCellEvent.Invoke(this, index, cell);
}

// Finds the last cell whose step starts at or before the focus point. With step 100, offset 250,
// visible size 400 and a local position of 0, the point is 450; cell 5 is the first to start
// beyond it, so cell 4 gets the focus.
void TableView::UpdateFocus() {
    engine::Node* focus = FocusPoint.Get();
    if (!focus) return;
    float half = _mVisibleSize * 0.5f;
    float step = MCellSize + MCellInterval;
    engine::Vector3 local = focus->Rect().LocalPosition();
    for (int i = _mStartIndex; i < _mEndIndex; ++i) {
        bool past = _mDirection == ViewDirection::Vertical ? _mContentOffSet.y + half - local.y < step * i
                                                           : _mContentOffSet.x + half + local.x < step * i;
        if (past) return SetFocusCellIndex(std::max(_mStartIndex, i - 1));
    }
    // No cell starts beyond the point, so the last one in range is taken; an empty table gives -1.
    SetFocusCellIndex(_mEndIndex - 1);
}

// Reports changes only: _focusIndex starts at 0, so a first focus on cell 0 raises no event.
void TableView::SetFocusCellIndex(int value) {
    if (value == _focusIndex) return;
    _focusIndex = value;
    FocusIndexChangeEvent.Invoke(value);
}

engine::ScrollRect::MovementType TableView::MovementType() const {
    auto* scroll = _mScrollRect.Get();
    return scroll ? scroll->movementType : engine::ScrollRect::MovementType::Elastic;
}

void TableView::SetMovementType(engine::ScrollRect::MovementType type) {
    if (auto* scroll = _mScrollRect.Get()) scroll->movementType = type;
}
