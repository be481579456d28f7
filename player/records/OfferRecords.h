#pragma once
// The player's offers as the server stores them: one-time, achievement, choice and cycle packages, the cycle
// discount, gem deal sets, the toad package, exchange shops, funds and pop-up mails.

#include <cstdint>
#include <string>

#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

struct OneTimePackage {
    std::string Id;                               // "id"
    int64_t StartTime = 0;                        // "start_time"
    int64_t EndTime = 0;                          // "end_time"
    int64_t PopupTime = 0;                        // "popup_time"
    int32_t PopupTimes = 0;                       // "popup_times"
    OptDict<int32_t> SkuRemainPurchaseTimes;      // "sku_remain_purchase_times"
    OptDict<int32_t> GemDealRemainPurchaseTimes;  // "gem_deal_times"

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
    std::string Id;             // "id"
    int64_t StartTime = 0;      // "start_time"
    int64_t EndTime = 0;        // "end_time"
    int64_t PopupTime = 0;      // "popup_time"
    int32_t PopupTimes = 0;     // "popup_times"
    int64_t BuyTime = 0;        // "buy_time"
    std::string ChoiceUnitId;   // "choice_unit"
    OptDict<bool> CollectDict;  // "collect_reward"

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

struct GemDealSet {
    std::string GemDealSetId;         // "id"
    std::string GemDealId;            // "gem_deal_id"
    int64_t StartTime = 0;            // "start_time"
    int32_t RemainPurchaseTimes = 0;  // "remain_purchase_times"
    bool HoldIconState = false;       // "hold_icon_state"
    bool IsRedPoint = false;          // "is_hint"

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

struct ToadPackage {
    int64_t EndTime = 0;          // "end_time"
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

// A fund the player bought and the state of its steps.
struct FundTaskData {
    std::string Id;                 // "id"
    OptDict<TaskState> FundQuests;  // "fund_quests"
    bool IsCanCollect = false;      // "is_can_collect"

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
