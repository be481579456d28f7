#pragma once
// An exchange shop (table "ExchangeShop"): a shop of time-limited windows whose stock the server refreshes and,
// where allowed, the player for a price; with its open windows and its connected shops by period. The shop
// and its windows are stored in forms of their own (GdsExchangeShopFormatter.h).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/GdsExchangeShopFormatter.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"

// The open windows of a shop; a window is open strictly between its start and its end.
class ExchangeTimeLimits {
public:
    ExchangeTimeLimits() = default;
    // One window per element, from its "view_time_start" and "view_time_end".
    explicit ExchangeTimeLimits(const nlohmann::ordered_json& array);
    explicit ExchangeTimeLimits(std::vector<std::pair<int64_t, int64_t>> timeLimits)
        : TimeLimits(std::move(timeLimits)) {}

    std::vector<std::pair<int64_t, int64_t>> TimeLimits;

    // True with index set to the first window with start < currentTime < end; false with index 0 when none
    // holds (callers still show the window at index).
    bool InTimeLimits(int64_t currentTime, int32_t& index) const;
};

// One period of a connected shop; both ends excluded.
class GdsScheduledExchangeShop {
public:
    GdsScheduledExchangeShop() = default;
    explicit GdsScheduledExchangeShop(const nlohmann::ordered_json& object);

    int64_t StartTime = 0;     // 0
    int64_t EndTime = 0;       // 1
    std::string ExchangeShop;  // 2: exchange shop id
};

class GdsExchangeShop : public GdsAbstractBase {
public:
    GdsExchangeShop() = default;
    // "exchange_item", "schedule", "daily_refresh_prices" and "connect_exchange_shop" are required.
    explicit GdsExchangeShop(const nlohmann::ordered_json& row);

    std::string ExchangeShopName;                                                  // 3: "name" again
    std::string DisplayName;                                                       // 4
    bool IsTimeLimited = false;                                                    // 5
    std::string EntryTemplate;                                                     // 6: no map entry when empty
    int32_t RefreshDuration = 0;                                                   // 7: seconds between refreshes
    std::vector<std::string> ShopItemId;                                           // 8: currencies shown
    std::string ShopPath;                                                          // 9
    std::string ShopItemPath;                                                      // 10
    bool ShowInEvent = false;                                                      // 11
    std::string EventStyleTemplate;                                                // 12
    std::string EventTabIcon;                                                      // 13
    std::shared_ptr<Cost> Requirements;                                            // 14: to show in the event hub
    std::string ScheduledTask;                                                     // 15: empty when none
    bool ManualRefresh = false;                                                    // 16
    std::vector<std::shared_ptr<Cost>> DailyRefreshPrices;                         // 17: by refresh of the day
    int32_t ManualRefreshTimes = 0;                                                // 18: per day
    bool DailyRefreshResetOnOff = false;                                           // 19
    bool SystemRefreshRegular = false;                                             // 20
    bool ShowInMap = false;                                                        // 21
    std::vector<std::shared_ptr<GdsScheduledExchangeShop>> ConnectExchangeShopId;  // 22: in order
    std::shared_ptr<::ExchangeTimeLimits> ExchangeTimeLimits;                      // 23
    bool ShowRefreshTime = false;                                                  // 24
    bool ShowAdInfo = false;                                                       // 25
    std::string ShopInfo;                                                          // 26: text key

    // The connected shop of the last period with StartTime < currentTime < EndTime; empty when none.
    std::string GetConnectExchangeShopId(int64_t currentTime) const;
    // The price of the next manual refresh after currentTimes refreshes today: the last price past the list's
    // end, null without prices.
    std::shared_ptr<Cost> GetRefreshCost(int32_t currentTimes) const;
};

template <>
struct RecordLayout<GdsScheduledExchangeShop> {
    using R = GdsScheduledExchangeShop;
    using Fields = FieldList<Field<0, &R::StartTime>, Field<1, &R::EndTime>, Field<2, &R::ExchangeShop>>;
};

template <>
struct HandWrittenReader<ExchangeTimeLimits> {
    using Formatter = ExchangeTimeLimitsFormatter;
};

template <>
struct HandWrittenReader<GdsExchangeShop> {
    using Formatter = GdsExchangeShopFormatter;
};
