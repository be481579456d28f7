#include "battle/presentation/PresentationResets.h"

#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "foundation/StaticResetRegistry.h"

void RegisterBattlePresentationResets() {
    StaticResetRegistry::Add("BattleUnitModelViewObject", &BattleUnitModelViewObject::ResetStaticFields);
    StaticResetRegistry::Add("MonsterView", &MonsterView::ResetStaticFields);
    StaticResetRegistry::Add("SkillPlayProgress", &SkillPlayProgress::ResetStaticFields);
}
