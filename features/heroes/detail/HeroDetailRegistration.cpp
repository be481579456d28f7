#include "features/heroes/detail/HeroDetailRegistration.h"

#include "features/equipment/EquipmentDetailPopupView.h"
#include "features/equipment/EquipmentWearPopupView.h"
#include "features/heroes/detail/HeroDetailPageView.h"
#include "features/heroes/detail/HeroTalentInfoItemView.h"
#include "features/heroes/handbook/PictorialBookSkipItemView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterHeroDetail() {
    HeroTalentInfoItemView::RegisterType();
    HeroDetailPageView::RegisterType();
    StaticResetRegistry::Add("HeroDetailPageView", &HeroDetailPageView::ResetStaticFields);
    StaticResetRegistry::Add("PictorialBookSkipItemView", &PictorialBookSkipItemView::ResetStaticFields);
    StaticResetRegistry::Add("EquipmentDetailPopupView", &EquipmentDetailPopupView::ResetStaticFields);
    StaticResetRegistry::Add("EquipmentWearPopupView", &EquipmentWearPopupView::ResetStaticFields);
}
