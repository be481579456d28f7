/*
 * Makes the talent screen usable in one call: it hands over the static resets, then registers the
 * components, the screen itself and the store screens its tip can open.
 */
#include "features/hero_growth/talents/TalentRegistration.h"

#include "features/hero_growth/talents/TalentItem.h"
#include "features/hero_growth/talents/TalentItemTipView.h"
#include "features/hero_growth/talents/TalentPath.h"
#include "features/hero_growth/talents/TalentPropertyInfo.h"
#include "features/hero_growth/talents/TalentResetPopupView.h"
#include "features/hero_growth/talents/TalentTree.h"
#include "features/hero_growth/talents/TalentView.h"
#include "features/shop/package/CyclePackagePage.h"
#include "features/shop/mall/MallView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterTalentScreens() {
    // The resets are passed as function pointers to be run later, not called here. TalentPath's
    // reset drops its sprite getter, which the next rebuild of a TalentTree installs again.
    StaticResetRegistry::Add("TalentItem", &TalentItem::ResetStaticFields);
    StaticResetRegistry::Add("TalentPath", &TalentPath::ResetStaticFields);
    StaticResetRegistry::Add("TalentView", &TalentView::ResetStaticFields);
    TalentItem::RegisterType();
    TalentPath::RegisterType();
    TalentTree::RegisterType();
    TalentPropertyInfo::RegisterType();
    TalentItemTipView::RegisterType();
    TalentResetPopupView::RegisterType();
    TalentView::Register();
    // The store screens the talent tip's route leads to.
    MallView::Register();
    CyclePackagePage::RegisterType();
}
