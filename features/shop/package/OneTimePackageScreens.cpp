/*
 * Makes the one-time package component types and both pop-up screens known, then fills two
 * function slots through which the forced pop-up queue and the respond hooks reach package state.
 */
#include "features/shop/package/OneTimePackageCommands.h"
#include "features/shop/package/OneTimePackagePopupItem.h"
#include "features/shop/package/OneTimePackagePopupView.h"
#include "features/shop/package/OneTimePackageRegistration.h"
#include "features/shop/package/PackageHudButton.h"
#include "foundation/StaticResetRegistry.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/respond/RespondFeatureHooks.h"

void RegisterOneTimePackageScreens() {
    PackageListContentTemplate::RegisterType();
    OtpCostButton::RegisterType();
    TabPackageButton::RegisterType();
    OneTimePackagePopupItem::RegisterType();
    OneTimePackagePopupView::Register();
    SharePackRewardPopupView::Register();
    PackageHudButton::RegisterType();
    StaticResetRegistry::Add("OneTimePackagePopupItem", &OneTimePackagePopupItem::ResetStaticFields);
    // Undoes the mark that PackageHudButton::ButtonClick sets before it opens a pop-up.
    ForcePopUpManager::ClearOneTimePackageFormClick = [] { OneTimePackagePopupItem::IsFormClick = false; };
    // Reads the id at call time, so callers see the package in flight then.
    RespondFeatureHooks::OtpChargeCheckPackageId = [] { return OtpChargeCheckCommand::InFlightPackageId; };
}
