#pragma once
// The player's state of a lucky draw event, a line of a draw's public record, and the draw-records reply.

#include <cstdint>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "net/records/RecordJson.h"

struct EventDraw {
    std::string BaseId;                                // "base_id": the draw event record id
    std::string BotId;                                 // "bot_id": the draw's jackpot record id
    bool IsRefresh = false;                            // "is_refresh"
    int64_t LastRefreshTime = 0;                       // "last_refresh_time"
    OrderedMap<int32_t, bool> GainItems;               // "gain_items": prize positions already won
    int32_t SelfRefreshTimes = 0;                      // "self_refresh_times"
    int32_t UseGemSelfRefreshTimes = 0;                // "use_gem_self_refresh_times"
    int32_t SystemRefreshTimes = 0;                    // "system_refresh_times"
    int32_t LuckyTimes = 0;                            // "lucky_times"
    int32_t LuckyDiscount = 0;                         // "lucky_discount"
    int32_t LuckyTenDiscount = 0;                      // "lucky_ten_discount"
    int32_t LuckyTenTimes = 0;                         // "lucky_ten_times"
    OrderedMap<int32_t, int32_t> DrawTimesDictionary;  // "draw_times": draws per draw kind

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("base_id", r.BaseId);
        field("bot_id", r.BotId);
        field("is_refresh", r.IsRefresh);
        field("last_refresh_time", r.LastRefreshTime);
        field("gain_items", r.GainItems);
        field("self_refresh_times", r.SelfRefreshTimes);
        field("use_gem_self_refresh_times", r.UseGemSelfRefreshTimes);
        field("system_refresh_times", r.SystemRefreshTimes);
        field("lucky_times", r.LuckyTimes);
        field("lucky_discount", r.LuckyDiscount);
        field("lucky_ten_discount", r.LuckyTenDiscount);
        field("lucky_ten_times", r.LuckyTenTimes);
        field("draw_times", r.DrawTimesDictionary);
    }
};

struct EventDrawRecordsData {
    int64_t Time = 0;         // "time"
    std::string NickName;     // "nickname"
    std::string DisplayName;  // "display_name"
    int32_t Count = 0;        // "count"
    bool IsRare = false;      // "is_rare"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("time", r.Time);
        field("nickname", r.NickName);
        field("display_name", r.DisplayName);
        field("count", r.Count);
        field("is_rare", r.IsRare);
    }
};

// The change information of the draw-records reply, read from its members.
struct ReadEventDrawRecordData {
    std::vector<::EventDrawRecordsData> EventDrawRecordsData;  // "records"
    int32_t MinScore = 0;                                      // "min_score"
    int32_t MaxScore = 0;                                      // "max_score"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("records", r.EventDrawRecordsData);
        field("min_score", r.MinScore);
        field("max_score", r.MaxScore);
    }
};
