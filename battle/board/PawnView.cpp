#include "battle/board/PawnView.h"

#include "battle/board/GateView.h"
#include "platform/engine/Node.h"

void PawnView::SetData(int32_t x, int32_t y, const std::shared_ptr<::PawnElement>& pawnElement, bool refreshPosition) {
    _refreshPosition = refreshPosition;
    _x = x;
    _y = y;
    _pawnElement = pawnElement;
    SetLocalPosition(refreshPosition ? 0 : EnterRowsBelow);
    if (GateView* gate = GateView::Instance()) gate->AddPawnView(this);
}

void PawnView::SetLocalPosition(int32_t deltaY) {
    const float d = GateView::PawnDistance();
    GetNode()->Rect().SetLocalPosition(
        engine::Vector3{d * static_cast<float>(_x - HalfWidth), d * static_cast<float>(HalfHeight - _y - deltaY), 0});
}

void PawnView::ResetStaticFields() {
    ResetTouchStaticFields();
    WarriorManaChangeEvent.Clear();
    PlayPawnHitEmptyEffectEvent.Clear();
    SoldierTweenList.clear();
    SoldierTransformList.clear();
}
