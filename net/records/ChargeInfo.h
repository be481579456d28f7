#pragma once
// What a finished store purchase bought: the kind of offer, the offer's id and the store product. The purchase
// replies carry it under "charge_info".

#include <string>

#include "gamedata/store/ChargeItemType.h"
#include "net/records/RecordJson.h"

struct ChargeInfo {
    ::ChargeItemType ChargeItemType = ::ChargeItemType::UnKnow;  // "charge_item_type"
    std::string ChargeItemId;                                    // "charge_item_id"
    std::string SkuId;                                           // "sku_id"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("charge_item_type", r.ChargeItemType);
        field("charge_item_id", r.ChargeItemId);
        field("sku_id", r.SkuId);
    }
};
