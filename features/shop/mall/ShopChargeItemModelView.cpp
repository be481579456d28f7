/*
 * Fills a gem store card's model from the charge row, the product row its Sku names, the player's
 * bought products and the store's price details. SetData runs the whole path: it copies the row's
 * texts and tags, then gets the gems through GetGemNumber and the badge percentage through
 * DiscountOf. Player data, product row and ChargeManager may each be absent; the card is then
 * filled with fallback values.
 */
#include "features/shop/mall/ShopChargeItemModelView.h"

#include <cmath>
#include <memory>

#include "base/Conversions.h"
#include "features/shop/billing/ChargeManager.h"
#include "foundation/I18N.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

const GdsSku* Product(const std::string& skuId) {
    const auto found = GdsManager::IdSkuDictionary.find(skuId);
    return found != GdsManager::IdSkuDictionary.end() ? found->second.get() : nullptr;
}

SkuDetail StoreDetail(const std::string& skuId) {
    return ChargeManager::Instance ? ChargeManager::Instance->GetSkuDetail(skuId) : SkuDetail();
}

}  // namespace

int32_t ShopChargeItemModelView::GetGemNumber(const std::string& skuId) {
    const GdsSku* product = Product(skuId);
    if (!product || product->Output.empty() || !product->Output.front()) return 0;
    const Yield& first = *product->Output.front();
    return !first.Items.empty() && first.Items.front() ? first.Items.front()->Value : 0;
}

// 550 gems for 4.99 against 100 for 0.99 is about 110.2 against 101.0 gems per money, 9.1 percent
// more, so the result is 9.
int32_t ShopChargeItemModelView::DiscountOf(int32_t number, float price, int32_t baseNumber, float basePrice) {
    if (price == 0.0f || basePrice == 0.0f || baseNumber == 0) return 0;
    const float perMoney = static_cast<float>(number) / price;
    const float basePerMoney = static_cast<float>(baseNumber) / basePrice;
    const float more = (perMoney - basePerMoney) / basePerMoney * 100.0f;
    // The default rounding mode rounds halves to the even neighbour.
    return base::ToInt32(std::nearbyint(more));
}

void ShopChargeItemModelView::SetData(const std::string& id) {
    const GdsCharge* charge = OptionalRecord(GdsManager::IdChargeDictionary, id);
    if (!charge) {
        // Id alone is emptied, which turns DataReady() false; the other fields keep what they
        // held.
        SetValue(Id, std::string(), true);
        return;
    }
    const GdsSku* product = Product(charge->Sku);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    SkuId = charge->Sku;
    ChargeName = I18N::GetString(charge->DisplayName);
    Currency = product ? product->Currency : std::string();
    Order = charge->Order;
    IconTemplatePath = charge->IconTemplate;
    IsPopular = charge->ShowPopularTag == 1;
    IsValue = charge->ShowValueTag == 1;
    Number = GetGemNumber(SkuId);
    const bool bought = user && user->ChargeSkuIds && user->ChargeSkuIds->contains(SkuId);
    // Without player data nothing counts as bought, so the product row alone decides.
    IsFirst = !bought && product && product->IsFirst;
    const SkuDetail detail = StoreDetail(SkuId);
    Price = detail.GetPriceStr();
    DiscountValue = SkuId == BaseSku ? 0
                                     : DiscountOf(Number, detail.GetPriceWithoutCurrency(), GetGemNumber(BaseSku),
                                                  StoreDetail(BaseSku).GetPriceWithoutCurrency());
    // Id is set last, so whoever hears its change finds the other fields already filled.
    SetValue(Id, id, true);
}
