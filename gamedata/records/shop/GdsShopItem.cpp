/*
 * Builds one shop offer from its JSON row; the price and the goods are parsed by their own types,
 * each from the value under its key.
 */
#include "gamedata/records/shop/GdsShopItem.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;

GdsShopItem::GdsShopItem(const Json& row) : GdsAbstractBase(row) {
    ShowName = GdsRow::Text(row, "display_name");
    IconPath = GdsRow::Text(row, "icon");
    ItemType = static_cast<ShopItemType>(Int32(row, "type"));
    Description = GdsRow::Text(row, "desc");
    IsExchangeItem = GdsRow::Bool(row, "is_exchange_item");
    Order = Int32(row, "order");
    // Both objects are created even without their key, so neither pointer is null after this
    // constructor.
    InputData = std::make_shared<Cost>(GdsRow::Value(row, "input"));
    OutputData = std::make_shared<::OutputData>(GdsRow::Value(row, "output"));
    // A number stands for its decimal text.
    DiscountDisplay = json_rows::TextOf(Require(row, "discount_display"));
}
