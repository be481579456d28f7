#include "battle/presentation/BattleHudWidgetTypes.h"

#include "battle/presentation/HeroManaHpProgress.h"
#include "battle/presentation/ManaHpProgress.h"

void RegisterBattleHudWidgetTypes() {
    ManaHpProgress::RegisterType();
    HeroManaHpProgress::RegisterType();
}
