/*
 * Aims a pooled effect node at the unit that was hit, shows it while its animation runs and hides
 * it again. Init has to come before Play, because it takes the node for the attacker's colour from
 * the pool. Play turns and activates the node, then starts a routine that hides it and undoes the
 * turn. Dispose gives the node back and is run by Init and OnDestroy too, so a component holds at
 * most one node at a time.
 */
#include "battle/presentation/PlayNormalAttackEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/board/GateView.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Minion.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/presentation/HeroSkillBattleViewEvent.h"
#include "gamedata/skills/SkillEnums.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/pool/ObjectPool.h"

namespace {

// The switch only picks the address of a handle, and one test at the end covers them all. A colour
// whose template is not loaded gives null just as an unknown colour does, and Init then ends
// without a node.
const engine::Template* EffectTemplate(ElementEnum element) {
    const GateView::TemplateHandle* handle = nullptr;
    switch (element) {
        case ElementEnum::Yellow:
            handle = &GateView::NormalAttackYellow;
            break;
        case ElementEnum::Purple:
            handle = &GateView::NormalAttackPurple;
            break;
        case ElementEnum::Red:
            handle = &GateView::NormalAttackRed;
            break;
        case ElementEnum::Blue:
            handle = &GateView::NormalAttackBlue;
            break;
        case ElementEnum::Green:
            handle = &GateView::NormalAttackGreen;
            break;
        default:
            return nullptr;
    }
    return *handle && (*handle)->Loaded ? (*handle)->Resource : nullptr;
}

// Play uses the sign of this product to tell the turning direction: (1, 0, 0) with (0, 1, 0) gives
// (0, 0, 1), and swapping the two gives (0, 0, -1).
engine::Vector3 Cross(engine::Vector3 a, engine::Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(engine::Vector3 a, engine::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

void PlayNormalAttackEffect::Init(ElementEnum element, engine::Node* parent, engine::Vector3 localPosition) {
    _attackerElement = element;
    // The earlier node goes back first, or a second Init would lose track of it. This happens even
    // if the new colour then yields no node.
    Dispose();
    const engine::Template* source = EffectTemplate(element);
    engine::Engine* engine = GetEngine();
    if (!source || !engine) return;
    engine::Node* node = engine->Pool().Take(*source, parent);
    if (!node) return;
    node->SetActive(false);
    // Scale and position are set on each take, because a node from the pool may still carry the
    // values of its last use.
    node->Rect().localScale = {0.5f, 0.5f, 0.5f};
    node->Rect().SetLocalPosition(localPosition);
    _attackEffect = node;
}

// Call this after Init: without a node the value is dropped, and Init sets the scale to a half
// again.
void PlayNormalAttackEffect::SetScale(engine::Vector3 scale) {
    if (engine::Node* node = _attackEffect.Get()) node->Rect().localScale = scale;
}

void PlayNormalAttackEffect::Play(const std::shared_ptr<NewAttackResult>& attackResult) {
    engine::Node* node = _attackEffect.Get();
    if (!node) {
        engine::Log::Error("PlayNormalAttackEffect: an attack effect is played for a unit whose effect node is gone");
        return;
    }
    // The attacker may end up null, either without a result or when it is not a BattleUnit;
    // dynamic_cast passes null through, so the minion test below needs no check of its own.
    const BattleUnit* attacker =
        attackResult ? dynamic_cast<const BattleUnit*>(attackResult->Attacker.get()) : nullptr;
    if (const auto* minion = dynamic_cast<const Minion*>(attacker)) attacker = minion->Owner;
    const engine::Vector3 start =
        HeroSkillBattleViewEvent::GetBattleUnitStartPosition(attacker, GdsEnumSkillTemplateAlignment::TargetCenter);
    // Stays at the origin if the attack has no Health entry.
    engine::Vector3 end{};
    if (attackResult && attackResult->NormalAttackResults)
        for (const auto& result : *attackResult->NormalAttackResults)
            if (result && result->ActionResultType == ActionResultType::Health)
                end = HeroSkillBattleViewEvent::GetBattleUnitEndPosition(result->ActionBattleUnit.get(),
                                                                         GdsEnumSkillStretchType::None);
    const engine::Vector3 down{0, -1, 0};
    const engine::Vector3 d{end.x - start.x, end.y - start.y, 0};
    const float lengths = down.Magnitude() * d.Magnitude();
    float angle = 0;
    // When start and end coincide there is no direction and the division would give NaN, so the
    // angle stays 0.
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient slightly past 1, where acos gives NaN; hence the clamp.
        const float cosine = std::clamp(Dot(down, d) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
    }
    const engine::Quaternion rotation = node->Rect().Rotation();
    const engine::Vector3 forward = rotation * engine::Vector3{0, 0, 1};
    // acos yields 0 to 180 degrees without a side, so the cross product supplies the sign. With an
    // unrotated node, a target straight to the right, d = (1, 0, 0), gives a product of (0, 0, 1)
    // and +90; one straight to the left gives -90.
    if (Dot(Cross(down, d), forward) < 0) angle = -angle;
    node->Rect().SetRotation(rotation * engine::Quaternion::AngleAxis(angle, {0, 0, 1}));
    node->SetActive(true);
    // The rotation from before the turn goes along, so that the routine can restore it; otherwise
    // the turns of successive attacks would add up.
    StartRoutine(NormalAttackAnimFinish(engine::NodeRef(node), rotation));
}

// Both parameters are taken by value because the coroutine goes on after Play has returned and its
// locals are gone.
engine::Routine PlayNormalAttackEffect::NormalAttackAnimFinish(engine::NodeRef node, engine::Quaternion rotation) {
    while (true) {
        co_await engine::NextFrame{};
        engine::Node* effect = node.Get();
        if (!effect) co_return;
        const std::vector<engine::Node*> children = effect->Children();
        engine::Animator* animator = children.empty() ? nullptr : children.front()->GetComponent<engine::Animator>();
        // normalizedTime is 0.5 halfway through the state and above 1 once it has played through.
        // An effect with no child or no animator is hidden at the first check, one frame after
        // Play.
        if (!animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1) {
            effect->SetActive(false);
            effect->Rect().SetRotation(rotation);
            co_return;
        }
    }
}

void PlayNormalAttackEffect::Dispose() {
    engine::Node* node = _attackEffect.Get();
    if (!node) return;
    if (engine::Engine* engine = GetEngine()) engine->Pool().Return(node);
    // Cleared even when there is no engine, so a repeated Dispose finds no node and does nothing.
    _attackEffect = nullptr;
}

void PlayNormalAttackEffect::OnDestroy() { Dispose(); }

void PlayNormalAttackEffect::RegisterType() {
    engine::ComponentRegistry::Instance().Register<PlayNormalAttackEffect>("PlayNormalAttackEffect",
                                                                          engine::PhaseNone);
}
