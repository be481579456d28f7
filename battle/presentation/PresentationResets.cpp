#include "battle/presentation/PresentationResets.h"

#include "battle/presentation/BattleUiModelView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterBattlePresentationResets() {
    StaticResetRegistry::Add("BattleUnitModelViewObject", &BattleUnitModelViewObject::ResetStaticFields);
    StaticResetRegistry::Add("MonsterView", &MonsterView::ResetStaticFields);
    StaticResetRegistry::Add("SkillPlayProgress", &SkillPlayProgress::ResetStaticFields);
    StaticResetRegistry::Add("BattleUiModelView", &BattleUiModelView::ResetStaticFields);
    StaticResetRegistry::Add("BattleViewEventListener", &BattleViewEventListener::ResetStaticFields);
    // The battle scene's replay flags, which the presentation reads, reset with the battle views.
    StaticResetRegistry::Add("BattleSceneView", &BattleSceneView::ResetStaticFields);
}
