#include "features/heroes/HeroesRegistration.h"

#include "features/heroes/HeroCommands.h"
#include "features/heroes/TroopDetailPageView.h"
#include "foundation/StaticResetRegistry.h"

namespace {

void RegisterHeroesResets() {
    StaticResetRegistry::Add("TroopDetailPageView", &TroopDetailPageView::ResetStaticFields);
}

void RegisterHeroesTypes() {}

}  // namespace

void RegisterHeroes() {
    RegisterHeroCommands();
    RegisterHeroesTypes();
    RegisterHeroesResets();
}
