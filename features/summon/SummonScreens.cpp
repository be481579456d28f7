#include "features/summon/SummonScreens.h"

#include "features/summon/SummonHeroReceive.h"
#include "features/summon/SummonHeroReceiveEffect.h"
#include "features/summon/SummonShowEffectView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterSummonScreens() {
    SummonShowEffectView::Register();
    SummonHeroReceive::Register();
    SummonHeroReceiveEffect::Register();
    StaticResetRegistry::Add("SummonHeroReceive", &SummonHeroReceive::ResetStaticFields);
    StaticResetRegistry::Add("SummonShowEffectView", &SummonShowEffectView::ResetStaticFields);
}
