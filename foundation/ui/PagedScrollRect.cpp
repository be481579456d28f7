/*
 * Snaps a row of equal cells to an index by computing a target x for the content and handing it to
 * MoveAction. Enabling reads the measures from the grid, a drag picks the neighbour by direction,
 * and each accepted move records currentIndex_ before Move runs. Move raises the event right after
 * calling the hook, so listeners can hear the new index before a tween ends.
 */
#include "foundation/ui/PagedScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

void SpecialScrollRect::OnEnable() {
    engine::ScrollRect::OnEnable();
    dragStartX_ = 0;
    engine::Node* node = content.Get();
    // Measured once, on the first enable with content. Later enables leave ChildCount alone, so
    // whoever changes the number of cells has to set it for CanMoveTo to accept the new range.
    if (refreshed_ || !node) return;
    ChildCount = static_cast<int32_t>(node->ChildCount());
    GridLayout = node->GetComponent<engine::GridLayoutGroup>();
    if (engine::GridLayoutGroup* grid = GridLayout.Get()) {
        cellWidth_ = grid->cellSize.x;
        cellHeight_ = grid->cellSize.y;
        spacingX_ = grid->spacing.x;
    }
    refreshed_ = true;
}

void SpecialScrollRect::OnBeginDrag(const engine::PointerEvent& e) {
    engine::ScrollRect::OnBeginDrag(e);
    if (DontDrag) return;
    if (engine::Node* node = content.Get()) dragStartX_ = node->Rect().LocalPosition().x;
}

void SpecialScrollRect::OnEndDrag(const engine::PointerEvent& e) {
    engine::ScrollRect::OnEndDrag(e);
    if (DontDrag) return;
    engine::Node* node = content.Get();
    // Only the direction counts, not the length of the drag: content further left than at the
    // start means the next cell.
    const bool toTheLeft = node && node->Rect().LocalPosition().x < dragStartX_;
    // On the first cell a drag to the right asks for -1, which CanMoveTo refuses, so neither a
    // move nor an event follows.
    MoveToIndex(toTheLeft ? currentIndex_ + 1 : currentIndex_ - 1, 0, true, 0.5f);
    StopMovement();
}

bool SpecialScrollRect::CanMoveTo(int32_t index) const {
    // Includes the content check that MoveToIndex relies on when it dereferences content.
    return (horizontal || vertical) && index >= 0 && index <= ChildCount - 1 && content.Get();
}

void SpecialScrollRect::Move(float targetX, float duration, int32_t index, bool canRefresh) {
    if (MoveAction) MoveAction(content.Get(), targetX, duration);
    MoveToNextIndexEvent.Invoke(this, index, canRefresh);
}

void SpecialScrollRect::MoveToIndex(int32_t index, float differenceValue, bool canRefresh, float duration) {
    if (!CanMoveTo(index)) return;
    currentIndex_ = index;
    const float scale = std::fabs(content.Get()->Rect().localScale.x);
    // Negative because the content moves left to show later cells: width 200, spacing 10 and index
    // 2 give -420 at scale 1 and -210 at scale 0.5, with no difference value.
    Move(scale * (-(cellWidth_ + spacingX_) * static_cast<float>(index) + differenceValue), duration, index,
         canRefresh);
}

void SpecialScrollRect::DropItemMoveToIndex(int32_t index, float duration) {
    if (!CanMoveTo(index)) return;
    currentIndex_ = index;
    Move(-(cellWidth_ + spacingX_) * static_cast<float>(index), duration, index, true);
}

void SpecialScrollRect::MoveToRight() {
    engine::Node* node = content.Get();
    if (!(horizontal || vertical) || !node) return;
    const engine::RectTransform& rect = node->Rect();
    const float x = rect.LocalPosition().x;
    const float rightEdge = x + (1 - rect.pivot.x) * rect.GetRect().width;
    const engine::RectTransform& view = ViewNode()->Rect();
    // Shifts x by the gap between the two right edges. Content at x -100, pivot 0, width 800 ends
    // at 700; a view 300 wide with pivot 0.5 ends at 150, so the target is -650.
    const float target = x + view.GetRect().width * (1 - view.pivot.x) - rightEdge;
    // The lower bound keeps the index at 0 for empty content, where the count less one would be
    // -1.
    currentIndex_ = std::max(0, static_cast<int32_t>(node->ChildCount()) - 1);
    Move(target, 0.2f, currentIndex_, true);
}
