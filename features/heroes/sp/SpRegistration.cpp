#include "features/heroes/sp/SpRegistration.h"

#include "features/hero_growth/ascension/HeroAscendNeedItem.h"
#include "features/heroes/sp/SpTrainCraftCostView.h"

void RegisterSpTraining() {
    HeroAscendNeedItem::Register();
    SpHeroBannerView::Register();
    SpHeroSelectPopupView::Register();
    SpTrainCraftCostView::Register();
    SpHeroMaterialNotEnoughPopupView::Register();
    SpUnlockedPopupView::Register();
}
