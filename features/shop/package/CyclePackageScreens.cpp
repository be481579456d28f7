/*
 * Registers the component types of the cycle package page, its cards and the coupon pop-up.
 */
#include "features/shop/package/CyclePackagePage.h"
#include "features/shop/package/CyclePackageRegistration.h"
#include "features/shop/package/DiscountCouponPopup.h"

void RegisterCyclePackageScreens() {
    CyclePackagePage::RegisterType();
    CyclePackageItem::RegisterType();
    DiscountCouponPopup::Register();
}
