#pragma once
// The player's lucky bags: sign-ins, multiplied rewards and refresh counters per bag.

#include <cstdint>
#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "net/records/RecordJson.h"

struct LuckyData {
    std::string LuckyId;                                     // "id"
    OrderedMap<std::string, bool> signDataDictionary;        // "sign_data"
    OrderedMap<std::string, int32_t> MultiRewardDictionary;  // "multi_rewards"
    int32_t Point = 0;                                       // "point"
    int32_t RemainResignTimes = 0;                           // "remain_resign_times"
    int64_t NextRefreshTime = 0;                             // "next_refresh_time"
    int32_t DailyRefreshTimes = 0;                           // "daily_refresh_times"
    std::string CurrentIndex;                                // "current_index"
    int64_t LastShowPopupTime = 0;                           // "last_popup_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.LuckyId);
        field("sign_data", r.signDataDictionary);
        field("multi_rewards", r.MultiRewardDictionary);
        field("point", r.Point);
        field("remain_resign_times", r.RemainResignTimes);
        field("next_refresh_time", r.NextRefreshTime);
        field("daily_refresh_times", r.DailyRefreshTimes);
        field("current_index", r.CurrentIndex);
        field("last_popup_time", r.LastShowPopupTime);
    }
};

struct LuckyDataDicUserData {
    OrderedMap<std::string, std::shared_ptr<LuckyData>> LuckyDataDic;  // "lucky_bag": bag id -> bag
    // The player whose bags these are, set by the login and not on the wire: the table outlives the soft
    // reload, so an account or server switch would otherwise show the previous player's bags.
    std::string PlayerId;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("lucky_bag", r.LuckyDataDic);
    }
};
