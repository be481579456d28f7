// Touch input of a pawn view: a press may start a swap, its drag asks for one once it passes the threshold,
// and a tap triggers a bomb or gem, swaps with a selected neighbour or selects the pawn.

#include <cstdlib>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEventResponseEnum.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/fight/FightData.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/ui/Clickable.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "startup/boot/StartupHooks.h"

namespace {

// A touch swaps with a neighbour once it moves this fraction of the screen width.
constexpr int32_t kScreenWidthPerMoveDelta = 14;

}  // namespace

bool PawnView::CanOperateWhileAutoFight() {
    return GateView::PawnBoardStateEnum == PawnBoardStateEnum::Idle && !GateView::ActivePawnBoardMask() &&
           !AbstractBattleCommand::FightData().BattleHasEnd;
}

bool PawnView::CanOperate() {
    return CanOperateWhileAutoFight() && Clickable::NotPointerOverUi() && !BattleSceneView::InBattleReplay;
}

void PawnView::SetSelectedIndex(int32_t value) {
    if (value == _selectedIndex) return;
    _selectedIndex = value;
    _selectedIndexChangedEvent.Invoke();
}

int32_t PawnView::ScreenMoveDelta() {
    if (_screenMoveDelta) return *_screenMoveDelta;
    engine::Engine* engine = engine::Engine::Current();
    const int32_t delta = (engine ? engine->GetApplication().ScreenWidth() : 0) / kScreenWidthPerMoveDelta;
    // A screen too narrow or not known yet gives no threshold (every drag would swap sideways); it is asked
    // again at the next drag.
    if (delta <= 0) return 0;
    _screenMoveDelta = delta;
    return delta;
}

bool PawnView::IsBusy() const { return GateView::BusyPawnViews.contains(this); }

void PawnView::SetIsBusy(bool value) {
    if (value)
        GateView::BusyPawnViews.insert(this);
    else
        GateView::BusyPawnViews.erase(this);
}

void PawnView::SetXy(int32_t x, int32_t y) {
    _x = x;
    _y = y;
    if (GateView* gate = GateView::Instance()) gate->AddPawnView(this);
}

void PawnView::TryExchange(int32_t dx, int32_t dy) {
    SetSelectedIndex(-1);
    _beginDrag = false;
    const int32_t x = _x;
    const int32_t y = _y;
    const int32_t targetX = x + dx;
    const int32_t targetY = y + dy;
    if (!OnBoard(targetX, targetY)) return;
    PawnsExchangeCommand command(Index(), PawnsData::GetIndexFromCoordinate(targetX, targetY));
    if (GateView::UpdateState(&command) != BattleEventResponseEnum::ExchangeNotCombines) return;
    StartupHooks::PlayBaseSound("MoveError");
    StartupHooks::AdaptionBgmVolume();
    _exchangeFailEvent.Invoke(x, y, targetX, targetY);
    GateView::StartWaitToCompleteRoutine();
}

void PawnView::OnPointerDown(const engine::PointerEvent& e) {
    // Every press decides afresh whether its drag may swap.
    _beginDrag = CanOperate() && !StartupHooks::IsAutoFighting() && !GateView::IsWinOrLose;
    if (_beginDrag) _beginDragPosition = e.position;
}

void PawnView::OnDrag(const engine::PointerEvent& e) {
    if (!_beginDrag || !CanOperate()) return;
    const float d = static_cast<float>(ScreenMoveDelta());
    if (d <= 0) return;
    const float dx = e.position.x - _beginDragPosition.x;
    const float dy = e.position.y - _beginDragPosition.y;
    // Sideways first, so a diagonal past the threshold on both axes swaps sideways; rows grow downwards.
    if (dx >= d)
        TryExchange(1, 0);
    else if (dx <= -d)
        TryExchange(-1, 0);
    else if (dy >= d)
        TryExchange(0, -1);
    else if (dy <= -d)
        TryExchange(0, 1);
}

void PawnView::OnPointerClick(const engine::PointerEvent& /*e*/) {
    if (!CanOperate() || !_pawnElement) return;
    if (_pawnElement->GdsEnumPawnType != GdsEnumPawnType::Normal) {
        // The response is not examined and the selection stays.
        PawnTriggerCommand command(Index());
        GateView::UpdateState(&command);
        return;
    }
    if (_selectedIndex >= 0) {
        const int32_t dx = _selectedIndex % PawnsData::Width - _x;
        const int32_t dy = _selectedIndex / PawnsData::Width - _y;
        if (std::abs(dx) + std::abs(dy) == 1) {
            TryExchange(dx, dy);
            return;
        }
    }
    SetSelectedIndex(Index());
}

void PawnView::ResetTouchStaticFields() {
    _selectedIndexChangedEvent.Clear();
    _exchangeFailEvent.Clear();
    _screenMoveDelta.reset();
    _selectedIndex = -1;
}
