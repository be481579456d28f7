/*
 * Reads exchange shop rows and answers time questions about them: whether a shop window is open
 * and which connected shop applies now. Times are compared strictly at both ends, so a window does
 * not include its own start or end second.
 */
#include "gamedata/records/shop/GdsExchangeShop.h"

#include "gamedata/records/shop/LastRepeating.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using GdsRow::Bool;
using GdsRow::Int32;
using GdsRow::Int64;

ExchangeTimeLimits::ExchangeTimeLimits(const Json& array) {
    // ArrayOf checks the kind of value before the loop walks it.
    TimeLimits.reserve(json_rows::ArrayOf(array, "the shop windows").size());
    for (const Json& window : array)
        TimeLimits.emplace_back(Int64(window, "view_time_start"), Int64(window, "view_time_end"));
}

// Returns the first window that holds currentTime. With windows 100 to 200 and 300 to 400, time
// 350 gives index 1, while 300 gives false.
bool ExchangeTimeLimits::InTimeLimits(int64_t currentTime, int32_t& index) const {
    for (size_t i = 0; i < TimeLimits.size(); ++i) {
        if (TimeLimits[i].first < currentTime && currentTime < TimeLimits[i].second) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    // Index 0 is also a valid window, so callers must test the returned bool before using the
    // index.
    index = 0;
    return false;
}

GdsScheduledExchangeShop::GdsScheduledExchangeShop(const Json& object) {
    StartTime = Int64(object, "start_time");
    EndTime = Int64(object, "end_time");
    ExchangeShop = GdsRow::Text(object, "exchange_shop");
}

GdsExchangeShop::GdsExchangeShop(const Json& row) : GdsAbstractBase(row) {
    ExchangeShopName = GdsRow::Text(row, "name");
    DisplayName = GdsRow::Text(row, "display_name");
    IsTimeLimited = GdsRow::Flag(row, "time_limited");
    EntryTemplate = GdsRow::Text(row, "entry_prefab");
    RefreshDuration = Int32(row, "refresh_duration");
    ShopItemId = json_rows::TextEntries(row, "exchange_item");
    ShopPath = GdsRow::Text(row, "popup_prefab");
    ShopItemPath = GdsRow::Text(row, "item_prefab");
    // The "::" names the type, because the member has the same name and hides it here.
    ExchangeTimeLimits = std::make_shared<::ExchangeTimeLimits>(Require(row, "schedule"));
    ShowInEvent = GdsRow::Flag(row, "show_in_event");
    EventStyleTemplate = GdsRow::Text(row, "event_style_prefab");
    EventTabIcon = GdsRow::Text(row, "event_tab_icon");
    Requirements = std::make_shared<Cost>(GdsRow::Value(row, "show_in_event_requirement"));
    ScheduledTask = GdsRow::Text(row, "scheduled_task");
    ManualRefresh = Bool(row, "manually_refresh");
    DailyRefreshPrices = json_rows::Entries<Cost>(row, "daily_refresh_prices");
    ManualRefreshTimes = Int32(row, "manual_refresh_times");
    DailyRefreshResetOnOff = Bool(row, "daily_refresh_reset_onoff");
    SystemRefreshRegular = Bool(row, "system_refresh_regular");
    ShowInMap = Bool(row, "show_in_map");
    ConnectExchangeShopId = json_rows::Entries<GdsScheduledExchangeShop>(row, "connect_exchange_shop");
    ShowRefreshTime = Bool(row, "show_refresh_time");
    ShowAdInfo = Bool(row, "show_ad_info");
    ShopInfo = GdsRow::Text(row, "shop_info");
}

// The loop does not stop at a match, so the last matching period in the list wins: with A from 0
// to 100 and B from 50 to 150, time 60 gives B. Returns an empty string when no period matches,
// and skips null entries.
std::string GdsExchangeShop::GetConnectExchangeShopId(int64_t currentTime) const {
    std::string shop;
    for (const auto& period : ConnectExchangeShopId)
        if (period && period->StartTime < currentTime && currentTime < period->EndTime) shop = period->ExchangeShop;
    return shop;
}

std::shared_ptr<Cost> GdsExchangeShop::GetRefreshCost(int32_t currentTimes) const {
    return LastRepeating(DailyRefreshPrices, currentTimes);
}
