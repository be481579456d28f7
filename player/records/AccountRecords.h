#pragma once
// The player's wallet channels and advert slots.

#include <cstdint>

// Gems by channel.
struct ChannelGem {
    int32_t Free = 0;     // "free": gained in play
    int32_t Android = 0;  // "google": bought in the store

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("free", r.Free);
        field("google", r.Android);
    }
};

// Jade is held in the same two channels as gems.
struct ChannelJade : ChannelGem {};

// One advert slot.
struct AdView {
    bool AdShowFlag = false;      // "show_flag"
    int64_t LastWatchTime = 0;    // "last_watch_time"
    int64_t AdResetTime = 0;      // "next_refresh_time"
    int32_t AdRemainTimes = 0;    // "remain_times"
    int32_t CurrentBoxTimes = 0;  // "current_box_times"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("show_flag", r.AdShowFlag);
        field("last_watch_time", r.LastWatchTime);
        field("next_refresh_time", r.AdResetTime);
        field("remain_times", r.AdRemainTimes);
        field("current_box_times", r.CurrentBoxTimes);
    }
};
