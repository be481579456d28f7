// The pawn view's animations: swaps and refused swaps, eliminations by pawn type, falls, rearrangement,
// generation, the entry of a new board and the hint pulse. Every wait and move runs on the game clock.

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/board/GemTriggerEffect.h"
#include "battle/board/PawnView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/model/board/FallFillInfos.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"

namespace {

// Plays the board's announcements as tweens and timed calls on the view's node. Handlers that name
// a cell return unless the view is active and bound to it, so a broadcast reaches only the views
// concerned. Swaps, eliminations, rearrangement and entry mark the view busy at the start and
// clear the mark in their last callback; falls and the hint pulse leave it alone. An elimination
// runs on two tracks: stored tweens take the view through soldier, colour look and return to the
// pool, while the bomb, gem and skill effects run on timers that check the elimination generation.
engine::Vector2 Flat(const engine::Vector3& v) { return {v.x, v.y}; }

}  // namespace

// Only the height is written, onto the position read afresh at each step, so x and z stay as they
// are. With D the pawn distance, row 0 ends at 2D and row 4 at -2D.
engine::TweenPtr PawnView::MoveToRow(int32_t y, double duration) {
    engine::Node* node = GetNode();
    auto tween = engine::Tweens::To<float>([node] { return node->Rect().LocalPosition().y; },
                                           [node](const float& value) {
                                               engine::Vector3 p = node->Rect().LocalPosition();
                                               p.y = value;
                                               node->Rect().SetLocalPosition(p);
                                           },
                                           GetLocalPositionY(y), duration);
    tween->SetTarget(node);
    return tween;
}

// ---- Swaps.

void PawnView::ExchangeFailEvent(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // One announcement names both cells, so the view at either end answers it and plays its own
    // half.
    if (!IsActive() || !(AtCell(x0, y0) || AtCell(x1, y1))) return;
    ExchangeEvent(x0, y0, x1, y1, false);
}

void PawnView::ExchangeSuccessEvent(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (!IsActive() || !(AtCell(x0, y0) || AtCell(x1, y1))) return;
    ExchangeEvent(x0, y0, x1, y1, true);
}

void PawnView::ExchangeEvent(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool success) {
    const bool moved = AtCell(x0, y0);
    // Both views run this method, but only the one at the first cell sets the board state.
    if (moved) GateView::PawnBoardStateEnum = ::PawnBoardStateEnum::Exchange;
    // Each view heads for the cell it does not hold: for a swap of (2,1) and (3,1), the first view
    // goes to (3,1) and the second to (2,1).
    const int32_t targetX = moved ? x1 : x0;
    const int32_t targetY = moved ? y1 : y0;
    const int32_t ownX = _x;
    const int32_t ownY = _y;
    // An accepted swap changes the view's cell before the picture has moved, so announcements
    // during the move already find it at its new cell. A refused one never changes it.
    if (success) SetXy(targetX, targetY);

    SetIsBusy(true);
    engine::Node* node = GetNode();
    const double duration = GateView::ExchangeInterval();
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(node);
    sequence->Append(engine::TweenLocalMove(*node, GetLocalPosition(targetX, targetY), duration));
    if (!success) {
        sequence->AppendInterval(GateView::ReExchangeDelayInterval());
        sequence->Append(engine::TweenLocalMove(*node, GetLocalPosition(ownX, ownY), duration));
    }
    sequence->AppendCallback([this] { SetIsBusy(false); });
}

// ---- Elimination.

void PawnView::PawnsEliminateEvent(const std::shared_ptr<PawnEliminateInfo>& info, float delay, float maxDelay,
                                   int32_t eliminateCount, int32_t comboCount) {
    if (!info || !IsActive() || !AtCell(info->X, info->Y)) return;
    // Without a pawn the type falls back to Normal, so the bomb and gem branches below can use
    // _pawnElement without a null check.
    const GdsEnumPawnType type = _pawnElement ? _pawnElement->GdsEnumPawnType : GdsEnumPawnType::Normal;
    // Checked before the view turns busy: a view left busy would hold the board out of Idle for good.
    if (type != GdsEnumPawnType::Normal && type != GdsEnumPawnType::Bomb && type != GdsEnumPawnType::Gem)
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.",
                                          "gdsEnumPawnType");

    // Created only when absent, so views eliminated by the same announcements share one
    // dictionary.
    if (!AbstractBattleViewEvent::BeAttackedBattleUnitDictionary)
        AbstractBattleViewEvent::BeAttackedBattleUnitDictionary.emplace();
    SetIsBusy(true);

    if (type == GdsEnumPawnType::Bomb) {
        PlayBombBlast(delay);
        if (info->SkillResult) PlayPawnSkillAfter(info, Pace().BombReact + delay);
    } else if (type == GdsEnumPawnType::Gem) {
        if (info->AffectList && !info->AffectList->empty()) {
            const ElementEnum colour = _pawnElement->ElementEnum;
            const engine::Vector2 start = Flat(GetLocalPosition(_x, _y));
            std::vector<engine::Vector2> ends;
            ends.reserve(info->AffectList->size());
            // The end points are worked out now and captured by value, so the delayed call needs
            // nothing from the view, which may have gone back to the pool by then.
            for (const Coordinate& cell : *info->AffectList) ends.push_back(Flat(GetLocalPosition(cell.X, cell.Y)));
            DelayEliminationCall(delay, [colour, start, ends] {
                StartupHooks::PlayBaseSound("TriggerBlitzBall");
                GemTriggerEffect::SetData(start, colour, ends);
            });
        }
        if (info->SkillResult) PlayPawnSkillAfter(info, GateView::GemTriggerInterval() + delay);
    }

    KillTween(_waitToEliminateTween);
    // The effects above wait for delay, but the soldier and the colour look wait for maxDelay. The
    // blur status is read when this fires, not when the elimination was announced.
    _waitToEliminateTween = engine::Tweens::DelayedCall(maxDelay, [this, info, eliminateCount, comboCount] {
        const bool blur = _pawnElement && _pawnElement->GdsEnumPawnStatus == GdsEnumPawnStatus::Blur;
        // A soldier that cannot launch costs only itself: the view still goes back, or it would stay busy and
        // hold the board out of Idle for good.
        if (!blur) {
            try {
                MoveUpSoldier(info->AttackResult, eliminateCount, comboCount);
            } catch (const std::exception& error) {
                engine::Log::Error(std::string("PawnView: the soldier was not sent: ") + error.what());
            }
        }
        SetNormalState(false);
        KillTween(_afterEliminateDeleteSelfTween);
        _afterEliminateDeleteSelfTween = engine::Tweens::DelayedCall(Pace().EliminateInterval, [this] {
            // Both handles are forgotten and the busy mark is cleared before the view is given
            // back, so it does not enter the pool still counted as busy.
            _waitToEliminateTween.reset();
            _afterEliminateDeleteSelfTween.reset();
            SetIsBusy(false);
            ReturnToPool();
        });
        _afterEliminateDeleteSelfTween->SetTarget(GetNode());
    });
    _waitToEliminateTween->SetTarget(GetNode());
}

// With a delay of 0.5 s the fire appears at 0.5, the picture goes at 0.77 and it comes back at
// 1.69. The first step fills the shared fires list and the last one hands it back, so the list
// outlives both calls.
void PawnView::PlayBombBlast(float delay) {
    const uint64_t binding = _binding;
    const ElementEnum colour = _pawnElement->ElementEnum;
    // The three steps are timed from the event, so that the frames' rounding does not add up.
    auto fires = std::make_shared<std::vector<engine::NodeRef>>();
    DelayEliminationCall(delay, [this, colour, fires] {
        StartupHooks::PlayBaseSound("BlitzBallAppear");
        for (engine::Node* fire : ViewHelper::SpawnBombEffects(GetNode(), colour, _x, _y)) fires->emplace_back(fire);
    });
    DelayEliminationCall(delay + BombHideDelay, [this, binding] {
        // A view bound to another pawn meanwhile keeps its looks; the fire goes back all the same.
        if (binding != _binding) return;
        if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) renderer->sprite = {};
        if (engine::Node* bombs = BombsRoot.Get()) bombs->SetActive(false);
    });
    // Not dropped by a reset: the fire shown before it goes back all the same.
    const uint64_t generation = _eliminationGeneration;
    // Uses DelayCall directly and checks the generation only for the picture, so the despawn runs
    // either way. If a reset came before the first step, the list is simply empty.
    DelayCall(delay + BombHideDelay + BombRestoreDelay, [this, binding, generation, fires] {
        if (binding == _binding && generation == _eliminationGeneration && _pawnElement)
            if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) renderer->sprite = PawnPicture(*_pawnElement);
        ViewHelper::DespawnAll(fires.get());
    });
}

void PawnView::PlayPawnSkillAfter(const std::shared_ptr<PawnEliminateInfo>& info, float wait) {
    // Capturing info keeps the skill result alive through the wait, whatever happens to the view.
    DelayEliminationCall(wait, [info] { std::make_shared<SkillPlayProgress>(info->SkillResult, info)->Start(true); });
}

void PawnView::DelayEliminationCall(double seconds, std::function<void()> action) {
    // The generation is copied when the call is scheduled and compared when it fires: one
    // scheduled under 4 does nothing once a reset has stepped the counter to 5.
    DelayCall(seconds, [generation = _eliminationGeneration, action = std::move(action)] {
        if (generation == _eliminationGeneration) action();
    });
}

// ---- Board movements.

void PawnView::PawnsFallEvent(const FallInfo& fallInfo) {
    if (!IsActive() || !AtCell(fallInfo.X, fallInfo.OriginalY)) return;
    // The cell changes at once and the picture follows, so a further announcement for the target
    // cell reaches this view while it is still falling.
    SetXy(fallInfo.X, fallInfo.TargetY);
    MoveToRow(fallInfo.TargetY, Pace().PawnFillDuration);
}

void PawnView::PawnsRearrangeEvent(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (!IsActive() || !AtCell(x0, y0)) return;
    SetIsBusy(true);
    engine::TweenPtr move = engine::TweenLocalMove(*GetNode(), GetLocalPosition(x1, y1), GateView::RearrangeInterval());
    // Unlike a fall, the cell changes only on completion. Registered at (x1, y1) at once, the view
    // would also match a following announcement that starts from that cell and be moved twice.
    move->OnComplete([this, x1, y1] {
        SetXy(x1, y1);
        SetIsBusy(false);
    });
}

void PawnView::PawnsGenerateEvent(int32_t x, int32_t y, const std::shared_ptr<::PawnElement>& pawnElement) {
    if (!IsActive() || !AtCell(x, y)) return;
    // Rebinds the view already at this cell; passing false places it below the cell instead of on
    // it.
    SetData(x, y, pawnElement, false);
}

void PawnView::PawnsEnterEvent() {
    if (!IsActive()) return;
    SetIsBusy(true);
    // The offset grows with the row: row 0 starts 10 rows below its cell and row 4 starts 14
    // below. The move takes the same time for both, so lower rows travel faster.
    SetLocalPosition(_y + EnterExtraRows);
    KillTween(_enterTween);
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(GetNode());
    // The entry spreads from the centre: column 3 starts at once, columns 2 and 4 wait one delay,
    // and columns 0 and 6 wait three.
    sequence->AppendInterval(GateView::ColEnterDelayInterval() * static_cast<float>(std::abs(_x - HalfWidth)));
    sequence->Append(MoveToRow(_y, GateView::EnterInterval()));
    sequence->AppendCallback([this] {
        SetIsBusy(false);
        _enterTween.reset();
    });
    _enterTween = sequence;
}

// ---- Hint.

void PawnView::StartHintEvent(int32_t x, int32_t y) {
    if (!IsActive() || !AtCell(x, y) || BattleFeatureHooks::ForcedTutorialRunning()) return;
    engine::SpriteRenderer* renderer = SpriteRenderer.Get();
    if (!renderer) return;
    KillTween(_hintSequence);
    // The pulse scales the picture's own node, not the view's, so it does not disturb the tweens
    // that move the view.
    engine::Node& node = *renderer->GetNode();
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(&node);
    sequence->Append(engine::TweenScale(node, 1.2f, 0.25));
    sequence->Append(engine::TweenScale(node, 1.0f, 0.25));
    sequence->Append(engine::TweenScale(node, 1.2f, 0.25));
    sequence->Append(engine::TweenScale(node, 1.0f, 0.25));
    sequence->AppendInterval(1);
    // One round lasts 2 s, four quarter-second steps and a 1 s rest, and repeats until the tween
    // is killed.
    sequence->SetLoops(-1);
    _hintSequence = sequence;
}

void PawnView::StopHintEvent() {
    if (!_hintSequence) return;
    KillTween(_hintSequence);
    // A killed pulse can leave the picture at a scale between 1 and 1.2, so the normal size is put
    // back by hand.
    if (engine::SpriteRenderer* renderer = SpriteRenderer.Get())
        renderer->GetNode()->Rect().localScale = engine::Vector3{1, 1, 1};
}
