#pragma once
// The world boss records that live with the feature: the phase of a window as the screens classify it, and two
// records of the server's model that the client carries but never reads or sends. The summary, the windows, the
// standings and the hit records are part of the player state (player/records/EventRecords.h).

#include <cstdint>
#include <string>

enum class WorldBossState : int32_t { None = 0, Preview = 1, Fighting = 2, InProgress = 3, WaitingNext = 4 };

struct WorldBossPlayerData {
    std::string Id;       // "id"
    int32_t Damage = 0;   // "damage"
    int64_t Time = 0;     // "time"
    bool IsSend = false;  // "is_send"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("damage", r.Damage);
        field("time", r.Time);
        field("is_send", r.IsSend);
    }
};

struct WorldBossChallengeTimes {
    std::string Id;                   // "id"
    int32_t TotalChallengeTimes = 0;  // "total_challenge_times"
    int32_t UsedChallengeTimes = 0;   // "used_challenge_times"
    int32_t ClaimFreeTimesTime = 0;   // "claim_free_times_time"
    int32_t BuyTimes = 0;             // "buy_times"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("total_challenge_times", r.TotalChallengeTimes);
        field("used_challenge_times", r.UsedChallengeTimes);
        field("claim_free_times_time", r.ClaimFreeTimesTime);
        field("buy_times", r.BuyTimes);
    }
};
