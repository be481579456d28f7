#pragma once
// A horizontal scroll view of equal cells (team pages) that snaps one cell per drag and can be moved to a
// cell or to its right end. Moves go through MoveAction, which start-up and the view helper install as a
// tween of the content's local x; without it nothing moves.

#include <functional>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollRect.h"

class SpecialScrollRect : public engine::ScrollRect {
public:
    // (scroll view, new index, refresh flag), after every move to an index; shared by every paged list, so
    // a listener checks the sender.
    static inline Event<SpecialScrollRect*, int32_t, bool> MoveToNextIndexEvent;
    // (content, target local x, duration in seconds). A hook slot that start-up fills: the soft reload
    // leaves it, as nothing would fill it again.
    static inline std::function<void(engine::Node*, float, float)> MoveAction;
    static void ResetStaticFields() { MoveToNextIndexEvent.Clear(); }

    int32_t ChildCount = 0;
    engine::Ref<engine::GridLayoutGroup> GridLayout;
    bool DontDrag = false;

    void MoveToIndex(int32_t index, float differenceValue, bool canRefresh, float duration);
    void DropItemMoveToIndex(int32_t index, float duration);
    void MoveToRight();

    int32_t CurrentIndex() const { return currentIndex_; }

    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;

protected:
    void OnEnable() override;

private:
    bool CanMoveTo(int32_t index) const;
    void Move(float targetX, float duration, int32_t index, bool canRefresh);

    float cellWidth_ = 0;
    float cellHeight_ = 0;
    float spacingX_ = 0;
    int32_t currentIndex_ = 0;
    float dragStartX_ = 0;
    bool refreshed_ = false;
};
