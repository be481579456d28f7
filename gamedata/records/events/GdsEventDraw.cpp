/*
 * Fills a lucky draw from its JSON row and finds the running period in a list of windows. The
 * price grids are read by key like the other columns, although the binary record keeps them apart
 * from its keyed array. RefreshNowReset and DailyRefreshResetClock are not set here and stay 0 in
 * a draw built from JSON.
 */
#include "gamedata/records/events/GdsEventDraw.h"

#include "base/Exceptions.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using GdsRow::Flag;
using GdsRow::Int32;

GdsEventDraw::GdsEventDraw(const Json& row) : GdsAbstractBase(row) {
    EventDrawId = GdsRow::Text(row, "id");
    DisplayName = GdsRow::Text(row, "display_name");
    RefreshNowCondition = static_cast<RefreshConditionType>(Int32(row, "refresh_now_condition"));
    ItemUnique = static_cast<EventDrawType>(Int32(row, "item_unique"));
    // Both flags come from the same key.
    ManuallyRefresh = Flag(row, "manually_refresh");
    SystemRefreshNow = Flag(row, "system_refresh_now");
    SystemRefreshRegular = Flag(row, "system_refresh_regular");
    ManualRefresh = Flag(row, "manually_refresh");
    // One flat list of costs, whereas the two purchase prices below are lists of lists: the outer
    // position is the step and the inner list holds its alternative costs.
    DailyRefreshPrices = json_rows::Entries<Cost>(row, "daily_refresh_prices");
    PurchasePrice = json_rows::GroupedEntries<Cost>(row, "purchase_price");
    PurchaseTenPrice = json_rows::GroupedEntries<Cost>(row, "purchase_ten_price");
    DrawRecord = Int32(row, "draw_record");
    RefreshRegularClock = Int32(row, "system_refresh_clock");
    PurchaseDiscount = json_rows::Int32Entries(row, "purchase_discount");
    UnlockCost = std::make_shared<Cost>(GdsRow::Value(row, "unlock_cost"));
    RefreshNowTimes = Int32(row, "refresh_now_times");
    ManualRefreshOnOff = GdsRow::Bool(row, "manual_refresh_onoff");
    ManualRefreshCondition = static_cast<RefreshConditionType>(Int32(row, "manual_refresh_condition"));
    ManualRefreshTimes = Int32(row, "manual_refresh_times");
    // The member has the same name as the type and hides it inside the class, so the type needs
    // the leading ::.
    EventTimeSchedule = json_rows::Values<::EventTimeSchedule>(row, "event_time");
    StyleTemplate = GdsRow::Text(row, "style_prefab");
    TabIconPath = GdsRow::Text(row, "tab_icon");
    EntryTemplate = GdsRow::Text(row, "entry_prefab");
    DrawOff = GdsRow::Bool(row, "draw_off");
    DrawPageRecord = Int32(row, "draw_page_record");
    UseItemId = GdsRow::Text(row, "purchase_item");
    PopupTemplate = GdsRow::Text(row, "popup_prefab");
    OpAreaList = json_rows::TextEntries(row, "op_area");
    InfoTitleKey = GdsRow::Text(row, "info_title_key");
    InfoDescKey = GdsRow::Text(row, "info_desc_key");
    RefreshItem = GdsRow::Text(row, "refresh_item");
    ShowEndTime = GdsRow::Bool(row, "show_end_time");
}

bool GdsEventDraw::InTimeLimits(int64_t currentTime, int32_t& index,
                                const std::vector<::EventTimeSchedule>& schedules) {
    for (size_t i = 0; i < schedules.size(); ++i) {
        // Compares with the fight end, unlike GdsBattlePass::InTimeLimits, which runs to the view
        // end. For windows 100 to 200 and 150 to 300, time 160 gives index 0 because the earlier
        // entry wins, and time 200 gives index 1.
        if (schedules[i].FightTimeStart < currentTime && currentTime < schedules[i].FightTimeEnd) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    // Also reached with an empty list.
    index = 0;
    return false;
}
