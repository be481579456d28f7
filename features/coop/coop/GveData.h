#pragma once
// One co-op map of the player's alliance as the alliance snapshot holds it: the window times on the server clock,
// the members' scores, the cleared seasons and the season choice.

#include <cstdint>
#include <string>

#include "base/OrderedMap.h"

class GveData {
public:
    int64_t ViewStartTime = 0;                     // "view_start_time": the map becomes visible
    int64_t FightStartTime = 0;                    // "start_time"
    int64_t FightEndTime = 0;                      // "end_time": settlement follows
    int64_t ViewEndTime = 0;                       // "view_end_time"
    int64_t NextTime = 0;                          // "next_time": the next window opens
    OrderedMap<std::string, int32_t> MemberScore;  // "member_score": player id to score
    OrderedMap<std::string, bool> MapStatus;       // "success_season_ids": season id to cleared
    std::string ChoiceGveSeasonId;                 // "choice_map_id"
    bool ManualChoice = false;                     // "manual_choice"

    // A newer snapshot of the same map: its window, scores and choice replace these; the map's own stage
    // records stay.
    void UpdateFrom(const GveData& other) {
        ViewStartTime = other.ViewStartTime;
        FightStartTime = other.FightStartTime;
        FightEndTime = other.FightEndTime;
        ViewEndTime = other.ViewEndTime;
        NextTime = other.NextTime;
        MemberScore = other.MemberScore;
        MapStatus = other.MapStatus;
        ChoiceGveSeasonId = other.ChoiceGveSeasonId;
        ManualChoice = other.ManualChoice;
    }

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("view_start_time", r.ViewStartTime);
        field("start_time", r.FightStartTime);
        field("end_time", r.FightEndTime);
        field("view_end_time", r.ViewEndTime);
        field("next_time", r.NextTime);
        field("member_score", r.MemberScore);
        field("success_season_ids", r.MapStatus);
        field("choice_map_id", r.ChoiceGveSeasonId);
        field("manual_choice", r.ManualChoice);
    }
};
