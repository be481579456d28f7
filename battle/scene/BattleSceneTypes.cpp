#include "battle/scene/BattleSceneTypes.h"

#include "battle/scene/BattleMapTop.h"
#include "battle/scene/BattleSceneView.h"
#include "battle/scene/PlayerLevelUpPopupView.h"
#include "foundation/ui/Clickable.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Renderers.h"

void RegisterBattleSceneTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    auto& scene = registry.Register<BattleSceneView>("BattleSceneView", engine::PhaseNone);
    engine::AddField(scene, "Top", &BattleSceneView::Top);
    engine::AddField(scene, "AttackEffectLayer", &BattleSceneView::AttackEffectLayer);
    engine::AddField(scene, "BottomRenderer", &BattleSceneView::BottomRenderer);
    engine::AddField(scene, "PawnBoardSpriteRenderer", &BattleSceneView::PawnBoardSpriteRenderer);
    engine::AddField(scene, "MonsterClickable", &BattleSceneView::MonsterClickable);
    engine::AddField(scene, "ArenaDeadEnemyCircleContents", &BattleSceneView::ArenaDeadEnemyCircleContents);
    engine::AddField(scene, "CameraAnimator", &BattleSceneView::CameraAnimator);
    auto& top = registry.Register<BattleMapTop>("BattleMapTop", engine::PhaseNone);
    engine::AddField(top, "SpriteRenderer", &BattleMapTop::SpriteRenderer);
    engine::AddField(top, "BattleEffectTransform", &BattleMapTop::BattleEffectTransform);
    // The level-up pop-up and its two cards.
    PlayerLevelUpPopupView::RegisterType();
}
