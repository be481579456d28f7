/*
 * Ties the shop's pop-up classes to text keys and the argument types they are built from, and
 * leaves the pass hint's kind to the pass registration.
 */
#include "features/shop/ShopPopInfos.h"

#include "features/shop/fund/FundPopInfo.h"
#include "features/shop/package/ChoicePackagePopInfo.h"
#include "features/shop/package/OneTimePackagePopInfo.h"
#include "features/shop/pass/PassRegistration.h"
#include "ui/forcepopup/ForcePopupKinds.h"

void RegisterShopPopupKinds() {
    ForcePopupKinds::AddKind<ChoicePackagePopInfo, std::string, bool>("ChoicePackagePopInfo");
    ForcePopupKinds::AddKind<FundPopInfo, std::string>("FundPopInfo");
    ForcePopupKinds::AddKind<OneTimePackagePopInfo, std::string, bool>("OneTimePackagePopInfo");
    RegisterPassPopupKind();
}
