#include "features/heroes/sp/SpRegistration.h"

#include "features/hero_growth/ascension/HeroAscendNeedItem.h"
#include "features/heroes/sp/SpTrainCraftCostView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterSpTraining() {
    HeroAscendNeedItem::Register();
    SpHeroBannerView::Register();
    SpHeroSelectPopupView::Register();
    SpTrainCraftCostView::Register();
    SpHeroMaterialNotEnoughPopupView::Register();
    SpUnlockedPopupView::Register();
    // The material entry's template belongs to the asset catalogue, which a reload replaces.
    StaticResetRegistry::Add("SpTrainCraftCostView", &SpTrainCraftCostView::ResetStaticFields);
}
