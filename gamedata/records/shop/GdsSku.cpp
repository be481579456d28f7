/*
 * Fills store products, mall entries and passes from JSON rows, and formats a product's price for
 * display. Each constructor lets the base read the shared fields first; the pass also enters its
 * product in the store's lookup.
 */
#include "gamedata/records/shop/GdsSku.h"

#include "base/NumberFormat.h"
#include "gamedata/store/ChargeItemType.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using json_rows::Int32;
using json_rows::OptionalText;
using json_rows::Text;

GdsSku::GdsSku(const Json& row) : GdsAbstractBase(row) {
    Currency = Text(row, "currency");
    AdvertiseInfo = Text(row, "ad_info");
    Price = json_rows::Float(row, "price");
    // Only the number 1 sets the flag; any other number leaves it false.
    IsFirst = Int32(row, "first_buy_double") == 1;
    const Json& output = json_rows::RequireArray(row, "output");
    // Flattens the groups: [a, b] and [c] give two Yields in Output and one array [a, b, c] here,
    // with repeated entries kept.
    Json merged = Json::array();
    for (const Json& group : output) {
        Output.push_back(std::make_shared<Yield>(json_rows::ArrayOf(group, "output")));
        for (const Json& entry : group) merged.push_back(entry);
    }
    OutputMerge = std::make_shared<Yield>(merged);
    FreeClaim = Int32(row, "free_claim") == 1;
    if (FreeClaim) FreeKey = OptionalText(row, "free_key");
}

GdsCharge::GdsCharge(const Json& row) : GdsAbstractBase(row) {
    DisplayName = Text(row, "display_name");
    IconTemplate = Text(row, "icon_template");
    Order = Int32(row, "order");
    ShowPopularTag = Int32(row, "show_popular_tag");
    ShowValueTag = Int32(row, "show_value_tag");
    Sku = Text(row, "sku");
}

// Price 5 with currency "$" gives "$5.00".
std::string GdsSku::GetPriceWithCurrency() const {
    // Fixed point with two decimals, rounded half away from zero on the float's exact value.
    return Currency + base::FormatFloat(Price, "F2");
}

GdsPass::GdsPass(const Json& row) : GdsAbstractBase(row) {
    Sku = OptionalText(row, "sku");
    RewardsInterval = Int32(row, "rewards_interval");
    CityPetTemplate = Text(row, "city_pet_prefab");
    AdPopup = Text(row, "ad_popup");
    ExpirePopup = Text(row, "expire_popup");
    Bonus = BuffEffect::CreateBuffEffectDict(json_rows::Find(row, "bonus"));
    Order = Int32(row, "order");
    ActivatedInfo = Text(row, "activated_info");
    // Runs last, so a row that fails on an earlier field registers nothing.
    GdsManager::AddSkuId(Sku, ChargeItemType::Pass, Id);
}
