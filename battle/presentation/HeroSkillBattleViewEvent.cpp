/*
 * Plays a hero's skill and works out where in the scene its effects start and end. BeginProcess
 * raises the board mask and starts two routines on the component from Instance: one plays the
 * result and then tells the tutorial, the other is FinishProcess, which ends the event. The
 * position helpers share one path: replace a minion by its owner, find the view by guid, pick a
 * node and, for a hero, convert its interface position to the scene.
 */
#include "battle/presentation/HeroSkillBattleViewEvent.h"

#include "battle/board/GateView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/Hero.h"
#include "battle/model/units/Minion.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/HeroView.h"
#include "battle/presentation/MonsterView.h"
#include "gamedata/skills/SkillEnums.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "ui/facade/ViewHelper.h"

namespace {

// The unit a position is taken from: a minion's owner, else the unit itself.
const BattleUnit* Standing(const BattleUnit* unit) {
    // A null unit fails the cast and comes back as null, and a minion's owner may be null too, so
    // callers test the result again before using it.
    if (const auto* minion = dynamic_cast<const Minion*>(unit)) return minion->Owner;
    return unit;
}

engine::Vector3 HeroPoint(const HeroView& view, const engine::NodeRef& point) {
    const engine::Node* node = point.Get();
    // A null reference, whether passed on purpose for the default alignments or left unset on the
    // card, falls back to the card's own node.
    if (!node) node = const_cast<HeroView&>(view).GetNode();
    return HeroSkillBattleViewEvent::UiToScenePosition(node->Rect().Position());
}

}  // namespace

engine::Vector3 HeroSkillBattleViewEvent::UiToScenePosition(engine::Vector3 uiWorld) {
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(ViewHelper::UiCamera(), uiWorld);
    const engine::Camera* scene = ViewHelper::SceneCamera();
    // Without a scene camera the result stays in screen coordinates, for example {640, 360, 0},
    // instead of failing.
    if (!scene) return {screen.x, screen.y, 0};
    return scene->ScreenToWorldPoint({screen.x, screen.y, 0});
}

engine::Vector3 HeroSkillBattleViewEvent::GetBattleUnitStartPosition(const BattleUnit* unit,
                                                                     GdsEnumSkillTemplateAlignment alignment) {
    unit = Standing(unit);
    if (!unit) return {};
    if (dynamic_cast<const Fight::Hero*>(unit)) {
        HeroView* view = HeroView::GetHeroView(unit->Guid);
        if (!view) return {};
        switch (alignment) {
            case GdsEnumSkillTemplateAlignment::CasterCenter:
            case GdsEnumSkillTemplateAlignment::TargetCenter:
                return HeroPoint(*view, view->BodyPoint);
            case GdsEnumSkillTemplateAlignment::CasterTop:
            case GdsEnumSkillTemplateAlignment::TargetTop:
                return HeroPoint(*view, view->HeadPoint);
            case GdsEnumSkillTemplateAlignment::CasterBottom:
            case GdsEnumSkillTemplateAlignment::TargetBottom:
                return HeroPoint(*view, view->FootPoint);
            default:
                return HeroPoint(*view, nullptr);
        }
    }
    if (dynamic_cast<const Enemy*>(unit)) {
        const MonsterView* view = MonsterView::GetMonsterView(unit->Guid);
        const engine::Node* point = view ? view->GetSkillEffectStartPoint(alignment) : nullptr;
        // An enemy's point already lies in the scene, so its position is used as it is; only hero
        // points go through the two cameras.
        return point ? point->Rect().Position() : engine::Vector3{};
    }
    return {};
}

engine::Vector3 HeroSkillBattleViewEvent::GetBattleUnitEndPosition(const BattleUnit* unit,
                                                                   GdsEnumSkillStretchType stretchType) {
    unit = Standing(unit);
    if (!unit) return {};
    if (dynamic_cast<const Fight::Hero*>(unit)) {
        HeroView* view = HeroView::GetHeroView(unit->Guid);
        if (!view) return {};
        switch (stretchType) {
            case GdsEnumSkillStretchType::ToTargetBottom:
                return HeroPoint(*view, view->FootPoint);
            case GdsEnumSkillStretchType::ToTargetCenter:
                return HeroPoint(*view, view->BodyPoint);
            case GdsEnumSkillStretchType::ToTargetTop:
                return HeroPoint(*view, view->HeadPoint);
            default:
                return HeroPoint(*view, nullptr);
        }
    }
    if (dynamic_cast<const Enemy*>(unit)) {
        const MonsterView* view = MonsterView::GetMonsterView(unit->Guid);
        const engine::Node* point = view ? view->GetSkillEffectEndPoint(stretchType) : nullptr;
        return point ? point->Rect().Position() : engine::Vector3{};
    }
    return {};
}

void HeroSkillBattleViewEvent::SetEffectStartPositionToTarget(engine::Node& transform, const BattleUnit* unit,
                                                              GdsEnumSkillTemplateAlignment alignment) {
    engine::Vector3 position = GetBattleUnitStartPosition(unit, alignment);
    // The depth is dropped only here; callers of GetBattleUnitStartPosition receive the depth that
    // the cameras or the monster's node gave.
    position.z = 0;
    transform.Rect().SetPosition(position);
}

void HeroSkillBattleViewEvent::BeginProcess() {
    engine::Component* owner = Instance();
    // The check comes before the mask is raised, so a skill that cannot be played leaves the board
    // mask as it was.
    if (!owner) {
        engine::Log::Error("HeroSkillBattleViewEvent: no presentation queue to play the skill on");
        return;
    }
    GateView::SetActivePawnBoardMask(true);
    owner->StartRoutine(ProcessSkillRoutine(
        _attackResult, [] { BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::HeroAttackOver); }));
    // Auto-fight is read once and must be stored before FinishProcess is started, which reads the
    // stored flag. Switching auto-fight on or off during the skill does not change how this event
    // ends.
    _waitForEffects = BattleUiView::IsAutoFighting;
    owner->StartRoutine(FinishProcess());
}

engine::Routine HeroSkillBattleViewEvent::FinishProcess() {
    // The auto-fight chooses its next move from the model, so it must not act before the effects are shown.
    if (_waitForEffects)
        while (PlayingSkillEffectCount > 0) co_await engine::NextFrame{};
    // The base routine is awaited in both modes; the wait above only delays it, a frame at a time.
    co_await AbstractBattleViewEvent::FinishProcess();
}
