#pragma once
// The player's wallet channels, advert slots and the account's players on other kingdoms.

#include <cstdint>
#include <string>

// Gems by channel.
struct ChannelGem {
    int32_t Free = 0;     // "free": gained in play
    int32_t Android = 0;  // "google": bought in the store

    // Both channels together; summed wide, so two large channels do not wrap.
    int64_t Gem() const { return static_cast<int64_t>(Free) + Android; }

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("free", r.Free);
        field("google", r.Android);
    }
};

// Jade is held in the same two channels as gems.
struct ChannelJade : ChannelGem {
    int64_t Jade() const { return Gem(); }
};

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

// One player of the same account on another kingdom, as the own-players reply lists it.
struct SwitchServerData {
    std::string PlayerId;   // "player_id"
    std::string Name;       // "name"
    int32_t Level = 0;      // "level"
    std::string Avatar;     // "avatar"
    std::string KingdomId;  // "kingdom_id"
    int64_t LoginTime = 0;  // "login_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("player_id", r.PlayerId);
        field("name", r.Name);
        field("level", r.Level);
        field("avatar", r.Avatar);
        field("kingdom_id", r.KingdomId);
        field("login_time", r.LoginTime);
    }
};
