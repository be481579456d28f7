/*
 * Turns each trail event into a pooled sprite that rises with a column's soldiers. The event
 * handler only waits; StartTrail then takes the node, computes the motion from the pace settings
 * and builds one tween sequence holding the rise and its ending. Every step of the sequence goes
 * through SetScaleAndY, which keeps the trail's upper end at the head's height. Killing the
 * sequence, which completion also does, is what returns the node to the pool.
 */
#include "battle/board/PawnTrailEffect.h"

#include <algorithm>
#include <memory>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/board/PawnsData.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Tweens.h"

// The subscription's callback captures this, so OnDisable has to drop it.
void PawnTrailEffect::OnEnable() {
    _trailSubscription = AbstractBattleViewEvent::PawnsTrailEvent.Subscribe(
        [this](const TrailInfo& info, int32_t count, int32_t combo) { PawnsTrailEvent(info, count, combo); });
}

void PawnTrailEffect::OnDisable() { _trailSubscription.Reset(); }

// The position is the middle of the picture, hence the half length. With Rate 2, scale 3 and y 10
// the middle lies at 7 and the picture spans 4 to 10.
void PawnTrailEffect::SetScaleAndY(engine::Node& trail, float scale, float y) const {
    trail.Rect().localScale = {1, scale, 1};
    engine::Vector3 position = trail.Rect().LocalPosition();
    position.y = y - scale * Rate / 2;
    trail.Rect().SetLocalPosition(position);
}

void PawnTrailEffect::PawnsTrailEvent(const TrailInfo& trailInfo, int32_t pawnsEliminateNumber, int32_t comboCount) {
    const BattlePaceSetting& pace = PawnView::Pace();
    // The moment the column's soldiers start to fly.
    const double wait = static_cast<double>(trailInfo.Delay) + pace.TroopAppearDelay + pace.TroopMoveDelay;
    // The effect can disappear during the wait; the callback then does nothing.
    engine::Ref<PawnTrailEffect> self(this);
    engine::Tweens::DelayedCall(wait, [self, trailInfo, pawnsEliminateNumber, comboCount] {
        if (PawnTrailEffect* live = self.Get()) live->StartTrail(trailInfo, pawnsEliminateNumber, comboCount);
    })->SetTarget(this);
}

void PawnTrailEffect::StartTrail(const TrailInfo& info, int32_t pawnsEliminateNumber, int32_t comboCount) {
    const engine::Node* source = Template.Get();
    if (!source) return;
    engine::Node* trail = GetEngine()->Pool().Take(*source, Root.Get());
    if (!trail) return;
    auto* sprite = trail->GetComponentInChildren<engine::SpriteRenderer>(true);
    // A colour value of 0 wraps to the largest size_t and fails the bounds test, as does a value
    // beyond the list; the sprite then keeps its colour.
    const auto colour = static_cast<size_t>(info.ElementEnum) - 1;
    if (sprite && colour < Colors.size()) sprite->color = Colors[colour];

    const float distance = GateView::PawnDistance();
    const float s0 = PawnView::GetLocalPositionY(info.StartY);
    const float e = PawnView::GetLocalPositionY(info.EndY);
    trail->Rect().SetLocalPosition({distance * static_cast<float>(info.X - PawnView::HalfWidth), s0, 0});
    SetScaleAndY(*trail, static_cast<float>(info.EndY - info.StartY + 1), s0);

    // The soldiers' motion.
    const BattlePaceSetting& pace = PawnView::Pace();
    const float u = pace.TroopSpeed0;
    // Each bonus counts from a base: one pawn and a combo of 1 add nothing, five pawns add 4 *
    // TroopNumberAcc. The column term grows towards column 0, and the last column still gets it
    // once.
    const float a = pace.SpeedA + pace.TroopNumberAcc * static_cast<float>(pawnsEliminateNumber - 1) +
                    pace.TroopComboAcc * static_cast<float>(comboCount - 1) +
                    pace.TroopColumnAcc * static_cast<float>(PawnsData::Width - info.X);
    const float v = PawnView::GetSpeedMax(comboCount);
    const float top = info.AttackMonster ? info.MaxY : GateView::SoldierMoveUpMaxY();
    const float riseTime = PawnView::GetMoveTime(u, top - s0, a, v);

    engine::Ref<PawnTrailEffect> self(this);
    engine::NodeRef trailRef(trail);
    // The scale at the head's latest height, kept for the stay at the target.
    auto scale = std::make_shared<float>(static_cast<float>(info.EndY - info.StartY + 1));
    auto place = [self, trailRef](float value, float y) {
        PawnTrailEffect* live = self.Get();
        engine::Node* node = trailRef.Get();
        if (live && node) live->SetScaleAndY(*node, value, y);
    };
    auto progress = std::make_shared<float>(0);
    engine::SequencePtr sequence = engine::Tweens::NewSequence();
    auto rise =
        engine::Tweens::To<float>([progress] { return *progress; },
                                  [progress, place, scale, s0, e, u, a, v, riseTime, distance](const float& p) {
                                      *progress = p;
                                      // The tween's value is the share of riseTime that has
                                      // passed, and the distance function turns that time into
                                      // height. The ease has to stay linear, or the acceleration
                                      // would be distorted by a second curve.
                                      const float head = s0 + PawnView::GetMoveDistance(u, a, v, riseTime * p);
                                      *scale = distance > 0 ? std::min((head - e) / distance + 1, MaxScale) : MaxScale;
                                      place(*scale, head);
                                  },
                                  1.0f, riseTime);
    rise->SetEase(engine::Ease::Linear);
    sequence->Append(rise);

    if (info.AttackMonster) {
        // At the target for as long as the top speed takes to cover the eliminated rows; a top speed of 0 or
        // less gives no stay rather than a division by zero.
        const double stay = v > 0 ? (s0 - e) / v : 0;
        auto stayed = std::make_shared<float>(0);
        auto hold = engine::Tweens::To<float>([stayed] { return *stayed; },
                                              [stayed, place, scale, maxY = info.MaxY](const float& p) {
                                                  *stayed = p;
                                                  place(*scale, maxY);
                                              },
                                              1.0f, stay);
        hold->SetEase(engine::Ease::Linear);
        sequence->Append(hold);
        if (sprite) {
            engine::TweenPtr fade = engine::TweenFade(*sprite, 0, TargetFadeDuration);
            fade->SetEase(engine::Ease::Linear);
            sequence->Append(fade);
        }
    } else if (sprite) {
        // From the moment the head passes the top row.
        const float passTop = std::min(riseTime, PawnView::GetMoveTime(u, PawnView::GetLocalPositionY(0) - s0, a, v));
        engine::TweenPtr fade = engine::TweenFade(*sprite, 0, riseTime - passTop);
        fade->SetEase(engine::Ease::Linear);
        sequence->Insert(passTop, fade);
    }
    sequence->SetTarget(trail);
    // Completed or killed, the trail goes back to the pool.
    sequence->OnKill([trailRef] {
        engine::Engine* engine = engine::Engine::Current();
        if (engine::Node* node = trailRef.Get(); engine && node) engine->Pool().Return(node);
    });
}
