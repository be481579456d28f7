/*
 * Hooks the hero detail feature into the program by registering its component types and the reset
 * of the page's static fields.
 */
#include "features/heroes/detail/HeroDetailRegistration.h"

#include "features/heroes/detail/HeroDetailPageView.h"
#include "features/heroes/detail/HeroTalentInfoItemView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterHeroDetail() {
    HeroTalentInfoItemView::RegisterType();
    HeroDetailPageView::RegisterType();
    StaticResetRegistry::Add("HeroDetailPageView", &HeroDetailPageView::ResetStaticFields);
}
