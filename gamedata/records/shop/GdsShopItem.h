#pragma once
// One offer of the in-game store or of an exchange shop (table "ShopItem"): its price, its goods and how the
// store page shows it.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/UnitRecordLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/units/OutputData.h"

// The store page on which an item is listed.
enum class ShopItemType : int32_t { Resources = 0, Battle = 1 };

class GdsShopItem : public GdsAbstractBase {
public:
    GdsShopItem() = default;
    // "discount_display" is required; "input" and "output" may be absent (an empty price, no goods).
    explicit GdsShopItem(const nlohmann::ordered_json& row);

    std::string ShowName;                             // 3: text key
    std::string IconPath;                             // 4
    int32_t Order = 0;                                // 5: ascending on the store page
    std::string Description;                          // 6: text key
    ShopItemType ItemType = ShopItemType::Resources;  // 7
    bool IsExchangeItem = false;                      // 8: sold in exchange shops, not on the store pages
    std::shared_ptr<Cost> InputData;                  // 9: the price
    std::shared_ptr<::OutputData> OutputData;         // 10: the goods
    std::string DiscountDisplay;                      // 11: text key of the badge; none when empty
};

template <>
struct RecordLayout<GdsShopItem> {
    using R = GdsShopItem;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::ShowName>, Field<4, &R::IconPath>, Field<5, &R::Order>,
                             Field<6, &R::Description>, Field<7, &R::ItemType>, Field<8, &R::IsExchangeItem>,
                             Field<9, &R::InputData>, Field<10, &R::OutputData>, Field<11, &R::DiscountDisplay>>;
};
