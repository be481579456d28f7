/*
 * Builds a dice-board record from one JSON row and answers what an extra normal die costs. The
 * constructor passes the row to the base class first, then copies its own columns;
 * GetNormalDiceCost later only reads the price list filled there. The pointer it returns belongs
 * to the record, so it must not outlive it.
 */
#include "gamedata/records/events/GdsHopscotch.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;

GdsHopscotch::GdsHopscotch(const Json& row) : GdsAbstractBase(row) {
    HopscotchId = GdsRow::Text(row, "id");
    UnlockCost = std::make_shared<Cost>(GdsRow::Value(row, "unlock_cost"));
    TimeSchedule = EventTimeSchedule(GdsRow::Object(row, "time_schedule"));
    NormalDice = GdsRow::Text(row, "normal_dice");
    LuckyDice = GdsRow::Text(row, "lucky_dice");
    TabIconPath = GdsRow::Text(row, "tab_icon");
    PopupTemplatePath = GdsRow::Text(row, "popup_prefab");
    EntryTemplatePath = GdsRow::Text(row, "entry_prefab");
    StyleTemplatePath = GdsRow::Text(row, "style_prefab");
    DisplayName = GdsRow::Text(row, "display_name");
    StarYieldRefresh = GdsRow::Flag(row, "star_yield_refresh");
    NormalDiceCost = json_rows::Entries<Cost>(row, "normal_dice_cost");
    PlotYield = json_rows::Entries<PlotYieldList>(row, "plot_yield");
    StarYield = json_rows::GroupedEntries<StarRewardClass>(row, "star_yield");
    DicePurchaseLimit = Int32(row, "dice_purchase_limit");
}

const Cost* GdsHopscotch::GetNormalDiceCost(int32_t purchase) const {
    if (NormalDiceCost.empty()) return nullptr;
    // Raising a negative number to 0 before the cast keeps it from turning into a huge size_t.
    // With three prices, purchase 5 gives min(5, 2) = 2, the last price, and purchase -1 gives
    // entry 0.
    size_t index = std::min(static_cast<size_t>(std::max(purchase, 0)), NormalDiceCost.size() - 1);
    return NormalDiceCost[index].get();
}
