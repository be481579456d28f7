#pragma once
// The player's offers as the server stores them: one-time, achievement, choice and cycle packages, the cycle
// discount, gem deal sets, the toad package, exchange shops, funds and pop-up mails.

#include <cstdint>
#include <string>
#include <string_view>

#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

class UserData;

struct OneTimePackage {
    OneTimePackage() = default;
    // A package opened for the player at startTime (the design start for a design that ends for everyone at
    // once): its window and every product and gem deal of the package and of its tabs with its design stock.
    // Without a design record only the id is set.
    OneTimePackage(std::string_view packageId, int64_t startTime);

    std::string Id;                               // "id"
    int64_t StartTime = 0;                        // "start_time"
    int64_t EndTime = 0;                          // "end_time"
    int64_t PopupTime = 0;                        // "popup_time"
    int32_t PopupTimes = 0;                       // "popup_times"
    OptDict<int32_t> SkuRemainPurchaseTimes;      // "sku_remain_purchase_times"
    OptDict<int32_t> GemDealRemainPurchaseTimes;  // "gem_deal_times"
    bool IsPopupRre = false;                      // a pop-up waits in the forced pop-up queue; not stored

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("start_time", r.StartTime);
        field("end_time", r.EndTime);
        field("popup_time", r.PopupTime);
        field("popup_times", r.PopupTimes);
        field("sku_remain_purchase_times", r.SkuRemainPurchaseTimes);
        field("gem_deal_times", r.GemDealRemainPurchaseTimes);
    }
};

struct AchievementPackage {
    std::string Id;                           // "id"
    int64_t StartTime = 0;                    // "start_time"
    int64_t EndTime = 0;                      // "end_time"
    OptDict<int32_t> SkuRemainPurchaseTimes;  // "sku_remain_purchase_times"
    OptDict<int32_t> GemDealTimes;            // "gem_deal_times"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("start_time", r.StartTime);
        field("end_time", r.EndTime);
        field("sku_remain_purchase_times", r.SkuRemainPurchaseTimes);
        field("gem_deal_times", r.GemDealTimes);
    }
};

struct ChoicePackage {
    ChoicePackage() = default;
    // A package opened at currentTime (the design start for a design that ends for everyone at once); without
    // a design record only the id is set.
    ChoicePackage(int64_t currentTime, std::string_view packageId);

    std::string Id;             // "id"
    int64_t StartTime = 0;      // "start_time"
    int64_t EndTime = 0;        // "end_time"
    int64_t PopupTime = 0;      // "popup_time"
    int32_t PopupTimes = 0;     // "popup_times"
    int64_t BuyTime = 0;        // "buy_time"
    std::string ChoiceUnitId;   // "choice_unit"
    OptDict<bool> CollectDict;  // "collect_reward": reward index as decimal text -> collected
    bool IsPopupRre = false;    // a pop-up waits in the forced pop-up queue; not stored

    // The purchase of a unit: one uncollected entry per reward of the unit.
    void OnChoicePackageBuySuccess(int64_t currentTime, std::string_view unitId);
    // Rewards not collected yet, due or not.
    int32_t GetCanCollectNumber() const;
    bool IsCollectAll() const { return GetCanCollectNumber() == 0; }
    // Rewards not collected yet whose time (purchase time + the reward's interval) has come.
    int32_t GetCanCollectNumberByTimeCheck(int64_t currentTime) const;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("start_time", r.StartTime);
        field("end_time", r.EndTime);
        field("popup_time", r.PopupTime);
        field("popup_times", r.PopupTimes);
        field("buy_time", r.BuyTime);
        field("choice_unit", r.ChoiceUnitId);
        field("collect_reward", r.CollectDict);
    }
};

struct CyclePackage {
    int32_t BuyTimes = 0;  // "current_purchased_times": purchases in the current cycle

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("current_purchased_times", r.BuyTimes);
    }
};

// The cycle-package discount coupon.
struct CycleDiscount {
    std::string Id;                 // "id"
    std::string CypId;              // "cyp_id": the package it applies to
    int32_t Count = 0;              // "count"
    int64_t EndTime = 0;            // "end_time"
    int64_t LastAvailableTime = 0;  // "last_available_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("cyp_id", r.CypId);
        field("count", r.Count);
        field("end_time", r.EndTime);
        field("last_available_time", r.LastAvailableTime);
    }
};

// Where a gem deal set stands: no design record, run out for good (a set that does not cycle), in the gap
// after a deal that is not the last, in the gap after the last deal, a deal running.
enum class GemDealSetStatus : int32_t {
    UnKnow = -1,
    Expire = 0,
    InGemDealInterval = 1,
    InCycleInterval = 2,
    InGemDeal = 3,
};

struct GemDealSet {
    GemDealSet() = default;
    // A set running gemDealId from startTime, with the deal's design stock (0 without a record).
    GemDealSet(std::string gemDealSetId, std::string gemDealId, int64_t startTime, bool hold);

    std::string GemDealSetId;         // "id"
    std::string GemDealId;            // "gem_deal_id"
    int64_t StartTime = 0;            // "start_time"
    int32_t RemainPurchaseTimes = 0;  // "remain_purchase_times"
    bool HoldIconState = false;       // "hold_icon_state"
    bool IsRedPoint = false;          // "is_hint": the running deal's red point was seen
    ::GemDealSetStatus GemDealSetStatus = ::GemDealSetStatus::InGemDeal;  // not stored

    // Seconds left of the running deal; 0 without a design record or between deals.
    int32_t GetGemDealRemain(int64_t time) const;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.GemDealSetId);
        field("gem_deal_id", r.GemDealId);
        field("start_time", r.StartTime);
        field("remain_purchase_times", r.RemainPurchaseTimes);
        field("hold_icon_state", r.HoldIconState);
        field("is_hint", r.IsRedPoint);
    }
};

// The package of the current toad level.
struct ToadPackage {
    ToadPackage() = default;
    ToadPackage(int64_t endTime, bool state, bool show) : EndTime(endTime), GetRewardState(state), IsHint(show) {}

    int64_t EndTime = 0;          // "end_time": end of the countdown; 0 while coins are gathered
    bool GetRewardState = false;  // "get_reward_state"
    bool IsHint = false;          // "is_hint"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("end_time", r.EndTime);
        field("get_reward_state", r.GetRewardState);
        field("is_hint", r.IsHint);
    }
};

struct ExchangeShopData {
    std::string Id;                                                                 // "id"
    int64_t CycleRefreshTime = 0;                                                   // "cycle_refresh_time"
    OptMap<int32_t, int32_t> ShopItemsDictionary = OrderedMap<int32_t, int32_t>{};  // "shop_items"
    bool IsRefresh = false;                                                         // "is_refresh"
    OptMap<int32_t, std::string> Order = OrderedMap<int32_t, std::string>{};        // "order_ids": slot -> item
    int32_t RefreshTimes = 0;                                                       // "refresh_times"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("cycle_refresh_time", r.CycleRefreshTime);
        field("shop_items", r.ShopItemsDictionary);
        field("is_refresh", r.IsRefresh);
        field("order_ids", r.Order);
        field("refresh_times", r.RefreshTimes);
    }
};

// A fund the player bought and the state of its quests.
struct FundTaskData {
    FundTaskData() = default;
    // Every quest of the fund's design record (which must exist) Incomplete, and something to collect.
    explicit FundTaskData(std::string_view fundId);

    std::string Id;                                     // "id"
    OptDict<TaskState> FundQuests = Dict<TaskState>{};  // "fund_quests"
    bool IsCanCollect = false;                          // "is_can_collect"

    // Moves the quests on by the fund's status at currentTime: reached ones become Unclaimed while the fund is
    // collecting, all Claimed once it is collected in full, all Unlocked otherwise.
    void UpdateState(int64_t currentTime, UserData& userData);
    // The quests reached and not collected.
    int32_t GetCanCollectNumber() const;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("fund_quests", r.FundQuests);
        field("is_can_collect", r.IsCanCollect);
    }
};

struct PopupMailData {
    std::string PopupMailDataId;                                 // "id"
    bool IsCollected = false;                                    // "is_collected"
    OptDict<std::string> ParamsPopupMail = Dict<std::string>{};  // "params"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.PopupMailDataId);
        field("is_collected", r.IsCollected);
        field("params", r.ParamsPopupMail);
    }
};
