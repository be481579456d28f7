#pragma once
// The discount coupon as the cycle package screens read it: whether it is usable for a package now, and the
// reduction of the discount product against the full-price one.

#include <cstdint>
#include <optional>
#include <string_view>

class GdsCyclePackage;
class GdsSku;
class UserData;

struct CyclePackageCoupon {
    // The discount product of the package when the player's coupon names it, has not ended by `now` and is held,
    // and the product has a row; else null.
    static const GdsSku* Usable(const UserData& user, std::string_view packageId, int64_t now);
    // (full - discount) / full in single precision; none for a full price of 0.
    static std::optional<float> Reduction(float fullPrice, float discountPrice);
    // The reduction in per cent, brought to a whole number with halves going to the even neighbour.
    static std::optional<int32_t> Percent(float fullPrice, float discountPrice);
};
