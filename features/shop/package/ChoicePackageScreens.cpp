/*
 * Makes the component and view types of these screens known to the registry and ties their static
 * resets and the HUD's refresh to them, so it has to run before the types are looked up.
 */
#include "features/hud/HudView.h"
#include "features/shop/package/ChoiceItemDetailsView.h"
#include "features/shop/package/ChoicePackageHudView.h"
#include "features/shop/package/ChoicePackageRegistration.h"
#include "features/shop/package/ChoicePackageView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Node.h"

void RegisterChoicePackageScreens() {
    ChoicePackageHudEntry::RegisterType();
    ChoicePackageHudView::RegisterType();
    UnitPanelSetting::RegisterType();
    ChoicePackageUnitView::RegisterType();
    ChoicePackageUnitShow::RegisterType();
    ChoicePackageItem::RegisterType();
    ChoicePackageView::Register();
    ChoiceItemYieldCardView::RegisterType();
    ChoiceItemDetailsView::Register();
    StaticResetRegistry::Add("ChoiceItemDetailsView", &ChoiceItemDetailsView::ResetStaticFields);
    StaticResetRegistry::Add("ChoiceItemYieldCardView", &ChoiceItemYieldCardView::ResetStaticFields);
    // The component is looked up in the HUD's node tree at each call, so no pointer is held
    // between calls, and a HUD without one is skipped.
    HudView::Slots.ChoicePackageHudView = [](HudView& hud) {
        if (auto* packages = hud.GetNode()->GetComponentInChildren<ChoicePackageHudView>()) packages->RefreshView();
    };
}
