#pragma once
// A lucky draw (table "EventDraw"): paid single and ten-fold draws from a prize pool shown as a grid or a
// wheel, refreshed by the system or by the player. Its binary record is the keyed array followed by the two
// price grids (gamedata/readers/GdsEventDrawFormatter.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/GdsEventDrawFormatter.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/TimeSchedules.h"
#include "gamedata/store/GdsAbstractBase.h"

// How the pool is shown.
enum class EventDrawType : int32_t { GridPlate = 0, TurnPlate = 1 };
// What must be won before a refresh: every prize, or every key prize.
enum class RefreshConditionType : int32_t { AllHaveGet = 0, KeyGoodsGet = 1 };

class GdsEventDraw : public GdsAbstractBase {
public:
    using CostList = std::vector<std::shared_ptr<Cost>>;

    GdsEventDraw() = default;
    // "daily_refresh_prices", "purchase_price", "purchase_ten_price", "purchase_discount", "event_time" and
    // "op_area" are required.
    explicit GdsEventDraw(const nlohmann::ordered_json& row);

    std::string EventDrawId;                        // 3
    RefreshConditionType RefreshNowCondition{};     // 4: not read by the features
    EventDrawType ItemUnique{};                     // 5
    int32_t RefreshRegularClock = 0;                // 6: seconds between regular refreshes
    bool ManualRefreshOnOff = false;                // 7: a manual refresh needs its condition
    bool ManualRefresh = false;                     // 8
    int32_t ManualRefreshTimes = 0;                 // 9
    bool SystemRefreshRegular = false;              // 10
    RefreshConditionType ManualRefreshCondition{};  // 11
    int32_t DrawPageRecord = 0;                     // 12: rare wins the draw screen keeps
    bool SystemRefreshNow = false;                  // 13: refresh at once when all is won
    bool ManuallyRefresh = false;                   // 14: not read by the features
    int32_t DrawRecord = 0;                         // 15
    int32_t RefreshNowReset = 0;                    // 16: binary only
    int32_t DailyRefreshResetClock = 0;             // 17: binary only
    int32_t RefreshNowTimes = 0;                    // 18
    std::shared_ptr<Cost> UnlockCost;               // 19
    bool DrawOff = false;                           // 20: the screen only shows the pool
    std::string PopupTemplate;                      // 21
    std::string UseItemId;                          // 22: the ticket item
    std::optional<std::vector<::EventTimeSchedule>> EventTimeSchedule = std::vector<::EventTimeSchedule>{};  // 23
    std::optional<std::vector<int32_t>> PurchaseDiscount = std::vector<int32_t>{};  // 24: percent per draw
    std::string TabIconPath;                                                        // 25
    std::string EntryTemplate;                                                      // 26
    std::string StyleTemplate;                                                      // 27
    std::optional<std::vector<std::string>> OpAreaList;                             // 28: empty runs everywhere
    std::optional<CostList> DailyRefreshPrices = CostList{};                        // 29: n-th gem-paid manual refresh
    std::string DisplayName;                                                        // 30
    std::string InfoTitleKey;                                                       // 31
    std::string InfoDescKey;                                                        // 32
    std::string RefreshItem;   // 33: pays one manual refresh; empty: none
    bool ShowEndTime = false;  // 34
    // Not elements of the array: the two grids that follow it. Each step lists alternative costs.
    std::vector<CostList> PurchasePrice;
    std::vector<CostList> PurchaseTenPrice;  // empty: no ten-fold draw

    // The first window whose fight part holds the time, both ends excluded: true and its index. Otherwise
    // false and index 0. The view times play no part.
    static bool InTimeLimits(int64_t currentTime, int32_t& index, const std::vector<::EventTimeSchedule>& schedules);
};

template <>
struct HandWrittenReader<GdsEventDraw> {
    using Formatter = GdsEventDrawFormatter;
};

// The keyed array of the record; the price grids follow it (see GdsEventDrawFormatter).
template <>
struct RecordLayout<GdsEventDraw> {
    using R = GdsEventDraw;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::EventDrawId>, Field<4, &R::RefreshNowCondition>, Field<5, &R::ItemUnique>,
                  Field<6, &R::RefreshRegularClock>, Field<7, &R::ManualRefreshOnOff>, Field<8, &R::ManualRefresh>,
                  Field<9, &R::ManualRefreshTimes>, Field<10, &R::SystemRefreshRegular>,
                  Field<11, &R::ManualRefreshCondition>, Field<12, &R::DrawPageRecord>, Field<13, &R::SystemRefreshNow>,
                  Field<14, &R::ManuallyRefresh>, Field<15, &R::DrawRecord>, Field<16, &R::RefreshNowReset>,
                  Field<17, &R::DailyRefreshResetClock>, Field<18, &R::RefreshNowTimes>, Field<19, &R::UnlockCost>,
                  Field<20, &R::DrawOff>, Field<21, &R::PopupTemplate>, Field<22, &R::UseItemId>,
                  Field<23, &R::EventTimeSchedule>, Field<24, &R::PurchaseDiscount>, Field<25, &R::TabIconPath>,
                  Field<26, &R::EntryTemplate>, Field<27, &R::StyleTemplate>, Field<28, &R::OpAreaList>,
                  Field<29, &R::DailyRefreshPrices>, Field<30, &R::DisplayName>, Field<31, &R::InfoTitleKey>,
                  Field<32, &R::InfoDescKey>, Field<33, &R::RefreshItem>, Field<34, &R::ShowEndTime>>;
};
