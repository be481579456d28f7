#include "gamedata/records/shop/GdsShopItem.h"

#include "gamedata/records/campaign/CampaignJson.h"
#include "gamedata/records/events/EntryLists.h"

using Json = nlohmann::ordered_json;
using campaign_json::Int32;
using campaign_json::Text;
using entry_lists::ValueOrNull;

GdsShopItem::GdsShopItem(const Json& row) : GdsAbstractBase(row) {
    ShowName = Text(row, "display_name");
    IconPath = Text(row, "icon");
    ItemType = static_cast<ShopItemType>(Int32(row, "type"));
    Description = Text(row, "desc");
    IsExchangeItem = campaign_json::Bool(row, "is_exchange_item");
    Order = Int32(row, "order");
    InputData = std::make_shared<Cost>(ValueOrNull(row, "input"));
    OutputData = std::make_shared<::OutputData>(ValueOrNull(row, "output"));
    // A number stands for its decimal text.
    DiscountDisplay = campaign_json::TextOf(Require(row, "discount_display"));
}
