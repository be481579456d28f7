#pragma once
// The model of one gem store card: the mall charge entry, its product, the store's price text, its tags, the
// first-purchase double, the gems it gives and how many more gems per money than the base product it gives.

#include <cstdint>
#include <string>

#include "ui/framework/ModelViewBase.h"

class ShopChargeItemModelView : public ModelViewBase {
public:
    // The product the more-gems percentage is measured against.
    static constexpr const char* BaseSku = "charge_i_gem_5";

    std::string Id;
    std::string SkuId;
    std::string ChargeName;
    std::string Currency;
    int32_t Order = 0;
    std::string IconTemplatePath;
    int32_t DiscountValue = 0;
    std::string Price;
    bool IsPopular = false;
    bool IsValue = false;
    bool IsFirst = false;
    int32_t Number = 0;

    bool DataReady() const override { return !Id.empty(); }

    // Fills the card's model from the mall charge `id` (announced); an id the table lacks leaves it empty.
    void SetData(const std::string& id);
    // The gems of the product: the first item of its first reward; 0 without a row or a reward.
    static int32_t GetGemNumber(const std::string& skuId);
    // The more-gems percentage of `number` gems for `price` against `baseNumber` gems for `basePrice`, rounded
    // half to even; 0 when a price or the base's gems are 0, which would make it no number.
    static int32_t DiscountOf(int32_t number, float price, int32_t baseNumber, float basePrice);
};
