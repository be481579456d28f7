/*
 * Plays the moves of the pawn board as queued presentation events. Each constructor copies its
 * parameters and accepts null; BeginProcess then works on the queue's component and, when there is
 * none, logs an error and starts nothing. Swaps, falls and rearrangements are announced through
 * events, while new pawns are spawned through the GateView. Whatever sets pawns in motion has to
 * come before FinishProcess, because that common ending waits for the moving views.
 */
#include "battle/presentation/PawnsBattleViewEvents.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/scene/ComboAttackNumberEffect.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/boot/StartupHooks.h"

namespace {

// The queue's component, or null (logged): an event cannot play without it.
engine::Component* Owner(const char* kind) {
    engine::Component* owner = AbstractBattleViewEvent::Instance();
    if (!owner) engine::Log::Error(std::string(kind) + ": no presentation queue to play on");
    return owner;
}

void ClearBeAttacked() {
    if (AbstractBattleViewEvent::BeAttackedBattleUnitDictionary)
        AbstractBattleViewEvent::BeAttackedBattleUnitDictionary->clear();
}

const PawnEliminateInfoList& EliminatedPawns(const std::shared_ptr<EliminateInfo>& info) {
    // Static because the function returns a reference: a local list would be gone before the
    // caller read it. A reference to a real list is valid only as long as its info lives.
    static const PawnEliminateInfoList none;
    return info ? info->PawnEliminateInfoList : none;
}

int32_t Combo(const std::shared_ptr<EliminateInfo>& info) { return info ? info->ComboNumber : 0; }

// A tween of the view's local height to the one of its row.
engine::TweenPtr MoveToRow(PawnView& view, int32_t row, double duration) {
    // Both lambdas hold the plain node pointer, so the node has to live as long as the tween calls
    // them.
    engine::Node* node = view.GetNode();
    auto tween = engine::Tweens::To<float>([node] { return node->Rect().LocalPosition().y; },
                                           [node](const float& value) {
                                               // The position is read afresh at each step and only
                                               // y is replaced, so a change made to x or z
                                               // meanwhile is kept.
                                               engine::Vector3 p = node->Rect().LocalPosition();
                                               p.y = value;
                                               node->Rect().SetLocalPosition(p);
                                           },
                                           PawnView::GetLocalPositionY(row), duration);
    tween->SetTarget(node);
    return tween;
}

}  // namespace

// ---- Swap.

PawnsExchangeBattleViewEvent::PawnsExchangeBattleViewEvent(const ExchangeEventParams* params) {
    if (!params) return;
    // The params carry flat board indices, turned here into the column and row that the swap event
    // is invoked with.
    _coordinate1 = PawnsData::GetCoordinateFromIndex(std::get<0>(*params));
    _coordinate2 = PawnsData::GetCoordinateFromIndex(std::get<1>(*params));
    _refreshStunnedActionResult = std::get<2>(*params);
}

void PawnsExchangeBattleViewEvent::BeginProcess() {
    engine::Component* owner = Owner("PawnsExchangeBattleViewEvent");
    if (!owner) return;
    StartupHooks::AdaptionBgmVolume();
    // Announced before the ending starts, so views that set off on this event are already moving
    // when the wait begins.
    PawnsExchangeEvent.Invoke(_coordinate1.X, _coordinate1.Y, _coordinate2.X, _coordinate2.Y);
    // Cleared ahead of the action result, so anything recorded while that result is processed
    // survives.
    ClearBeAttacked();
    ProcessActionResult(_refreshStunnedActionResult);
    owner->StartRoutine(FinishProcess());
}

// ---- Special-pawn trigger.

PawnsTriggerBattleViewEvent::PawnsTriggerBattleViewEvent(const TriggerEventParams* params) {
    if (!params) return;
    _eliminateInfo = params->first;
    _refreshStunnedActionResult = params->second;
}

void PawnsTriggerBattleViewEvent::BeginProcess() {
    if (engine::Component* owner = Owner("PawnsTriggerBattleViewEvent")) owner->StartRoutine(Process());
}

// No co_await comes before the ending is started, so the stun refresh, the eliminations, the combo
// number and the ending all begin in the same step.
engine::Routine PawnsTriggerBattleViewEvent::Process() {
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::EliminateOrTrigger;
    ClearBeAttacked();
    ProcessActionResult(_refreshStunnedActionResult);
    ProcessPawnEliminateEvent(EliminatedPawns(_eliminateInfo), Combo(_eliminateInfo));
    ComboAttackNumberEffect::SetData(Combo(_eliminateInfo));
    Instance()->StartRoutine(FinishProcess());
    // The queue may let go of the event once its ending has run: nothing below reads it.
    co_await engine::NextFrame{};
}

// ---- Elimination.

PawnsEliminateBattleViewEvent::PawnsEliminateBattleViewEvent(const EliminateEventParams* params)
    : _eliminateInfo(params ? *params : nullptr) {}

void PawnsEliminateBattleViewEvent::BeginProcess() {
    if (engine::Component* owner = Owner("PawnsEliminateBattleViewEvent")) owner->StartRoutine(Process());
}

engine::Routine PawnsEliminateBattleViewEvent::Process() {
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::EliminateOrTrigger;
    ComboAttackNumberEffect::SetData(Combo(_eliminateInfo));
    // The cleared pawns are processed before the generated ones are spawned, since a new special
    // pawn can take a cell that this very pass clears.
    ProcessPawnEliminateEvent(EliminatedPawns(_eliminateInfo), Combo(_eliminateInfo));
    SpawnGeneratedPawns();
    Instance()->StartRoutine(FinishProcess());
    // The queue may let go of the event once its ending has run: nothing below reads it.
    co_await engine::NextFrame{};
}

void PawnsEliminateBattleViewEvent::SpawnGeneratedPawns() const {
    // A pass that made no special pawn may have no list at all; there is then nothing to spawn.
    if (!_eliminateInfo || !_eliminateInfo->GeneratePawnInfoList) return;
    GateView* gate = GateViewInstance();
    if (!gate) return;
    // A special pawn appears once the longest of the blasts that cleared its cell has shown.
    float longest = 0;
    // The maximum runs over all eliminations of the pass, so its generated pawns share one delay:
    // blasts of 0.2 and 0.5 with a SpecialPawnBornDelay of 0.1 give 0.6 for each of them. Null
    // entries are skipped.
    for (const auto& info : _eliminateInfo->PawnEliminateInfoList)
        if (info) longest = std::max(longest, GetDelayTime(*info));
    const BattlePaceSetting* pace = GateView::Pace();
    const float delay = longest + (pace ? pace->SpecialPawnBornDelay : 0);
    for (const PawnElementInfo& born : *_eliminateInfo->GeneratePawnInfoList) {
        PawnView* view = gate->SpawnPawnView(born.X, born.Y, born.PawnElement, true);
        if (!view) continue;
        // A pawn without an element counts as Normal and gets no sound. For bombs and gems the
        // sound is requested right away, ahead of the delayed appearance.
        const GdsEnumPawnType type = born.PawnElement ? born.PawnElement->GdsEnumPawnType : GdsEnumPawnType::Normal;
        if (type == GdsEnumPawnType::Bomb)
            StartupHooks::PlayBaseSound(BombAppearSound);
        else if (type == GdsEnumPawnType::Gem)
            StartupHooks::PlayBaseSound(GemAppearSound);
        engine::Node* node = view->GetNode();
        // The view exists from now on but has no size, so it stays unseen during the delay; the
        // callback then sets full size in a single step.
        node->Rect().localScale = engine::Vector3{0, 0, 0};
        auto sequence = engine::Tweens::NewSequence();
        sequence->SetTarget(node);
        sequence->AppendInterval(delay);
        // The view may be gone by the time the delay is over, so the callback holds a NodeRef and
        // checks it instead of keeping the plain pointer.
        sequence->AppendCallback([ref = engine::NodeRef(node)] {
            if (engine::Node* grown = ref.Get()) grown->Rect().localScale = engine::Vector3{1, 1, 1};
        });
    }
}

// ---- Fill.

PawnsFillBattleViewEvent::PawnsFillBattleViewEvent(const FillEventParams* params)
    : _fillInfos(params ? *params : nullptr) {}

void PawnsFillBattleViewEvent::BeginProcess() {
    engine::Component* owner = Owner("PawnsFillBattleViewEvent");
    if (!owner) return;
    if (_fillInfos)
        for (const FallInfo& fall : _fillInfos->FallInfos) PawnFallEvent.Invoke(fall);
    // The counters belong to the event, so without this they would carry over into a second
    // BeginProcess.
    _deltaYs.fill(0);
    GateView* gate = GateViewInstance();
    if (_fillInfos && gate) {
        const BattlePaceSetting* pace = GateView::Pace();
        // Without pace settings the move gets a duration of zero.
        const double duration = pace ? pace->PawnFillDuration : 0;
        for (const PawnElementInfo& born : _fillInfos->CoordinateElementInfos) {
            // X is used below as an index into _deltaYs, so a column outside the board must not
            // get past this point. The other pawns of the list are still shown.
            if (born.X < 0 || born.X >= PawnsData::Width) {
                engine::Log::Error("PawnsFillBattleViewEvent: a new pawn off the board's columns is not shown");
                continue;
            }
            PawnView* view = gate->SpawnPawnView(born.X, born.Y, born.PawnElement, false);
            // Skipped before the counter goes up, so a pawn that could not be spawned leaves no
            // gap in its column.
            if (!view) continue;
            // Below the board's last row, one row further down for each pawn of the column placed before it.
            int32_t& placed = _deltaYs[static_cast<size_t>(born.X)];
            engine::Node* node = view->GetNode();
            engine::Vector3 start = node->Rect().LocalPosition();
            // If Height were 5, the first two new pawns of a column would start at rows 5 and 6.
            // Bound for rows 3 and 4 in that order, both travel two rows and keep their spacing.
            start.y = PawnView::GetLocalPositionY(placed + PawnsData::Height);
            node->Rect().SetLocalPosition(start);
            ++placed;
            // Busy from before the tween is made until it completes, and set ahead of
            // FinishProcess, which waits for moving views.
            view->SetIsBusy(true);
            engine::TweenPtr move = MoveToRow(*view, born.Y, duration);
            // The reference is checked on completion because the view may have gone while the
            // tween was running.
            move->OnComplete([ref = engine::Ref<PawnView>(view)] {
                if (PawnView* rested = ref.Get()) rested->SetIsBusy(false);
            });
        }
    }
    // Started even when there are no fill infos or no board view, so the event still comes to its
    // end.
    owner->StartRoutine(FinishProcess());
}

// ---- Rearrangement.

PawnsRearrangeBattleViewEvent::PawnsRearrangeBattleViewEvent(const RearrangeEventParams* params) {
    if (params) _infos = *params;
}

void PawnsRearrangeBattleViewEvent::BeginProcess() {
    if (engine::Component* owner = Owner("PawnsRearrangeBattleViewEvent")) owner->StartRoutine(Process());
}

engine::Routine PawnsRearrangeBattleViewEvent::Process() {
    // A skill still playing may change pawns; they move once it has shown.
    while (PlayingSkillEffectCount >= 1) co_await engine::NextFrame{};
    // Set after the wait, so the board does not enter the Rearrange state while a skill effect is
    // still playing.
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Rearrange;
    for (int32_t x = 0; x < PawnsData::Width; ++x)
        for (int32_t y = 0; y < PawnsData::Height; ++y) {
            // The old index is row-major: if Width were 7, the cell x = 2, y = 1 would be entry 9,
            // and the value stored there is the pawn's new index.
            const Coordinate to = PawnsData::GetCoordinateFromIndex(_infos[static_cast<size_t>(x + PawnsData::Width * y)]);
            // Invoked for each cell of the board, including one whose pawn stays where it is.
            PawnRearrangeEvent.Invoke(x, y, to.X, to.Y);
        }
    // Awaited directly, unlike in the trigger and elimination events; nothing after it reads the
    // event.
    co_await FinishProcess();
}
