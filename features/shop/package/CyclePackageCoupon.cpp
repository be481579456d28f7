/*
 * Decides whether the player's one discount coupon applies to a package, and works out the price
 * cut it brings as a fraction or a whole per cent.
 */
#include "features/shop/package/CyclePackageCoupon.h"

#include "base/NumberFormat.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "player/OfferRules.h"
#include "player/UserData.h"

const GdsSku* CyclePackageCoupon::Usable(const UserData& user, std::string_view packageId, int64_t now) {
    const CycleDiscount* coupon = user.CyclePackageDiscount.get();
    // The end time is exclusive: at now == EndTime the coupon no longer counts.
    if (!coupon || coupon->CypId != packageId || now >= coupon->EndTime || coupon->Count <= 0) return nullptr;
    const GdsCyclePackage* row = offer_rules::ServerRecord(GdsManager::IdCyclePackageDictionary, packageId);
    if (!row || !row->DiscountSku) return nullptr;
    return offer_rules::ServerRecord(GdsManager::IdSkuDictionary, *row->DiscountSku);
}

std::optional<float> CyclePackageCoupon::Reduction(float fullPrice, float discountPrice) {
    // A full price of 0 has no reduction to show.
    if (fullPrice == 0.0f) return std::nullopt;
    return (fullPrice - discountPrice) / fullPrice;
}

std::optional<int32_t> CyclePackageCoupon::Percent(float fullPrice, float discountPrice) {
    if (fullPrice == 0.0f) return std::nullopt;
    // 8 against 5 gives 37.5 and so 38, while 8 against 7 gives 12.5 and so 12, the even
    // neighbour.
    const float percent = (fullPrice - discountPrice) / fullPrice * 100.0f;
    return static_cast<int32_t>(base::RoundHalfEven(percent));
}
