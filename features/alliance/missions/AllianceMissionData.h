#pragma once
// The alliance's mission activity as "get_alliance_mission_info" gives it (key "alliance_mission"): the activity's
// times on the server clock, the alliance's total points and each member's. The claim flags are carried as data
// only.

#include <cstdint>
#include <string>

#include "player/records/RecordMaps.h"

class AllianceMissionData {
public:
    std::string AllianceMissionId;    // "id"
    int64_t ViewStartTime = 0;        // "view_start_time": the activity becomes visible
    int64_t ViewEndTime = 0;          // "view_end_time": the chest window closes
    int64_t StartTime = 0;            // "start_time": the task period begins
    int64_t EndTime = 0;              // "end_time": the task period ends, the chest window opens
    int64_t NextTime = 0;             // "next_time": the next activity starts
    int32_t Score = 0;                // "score": the alliance's total points
    Dict<int32_t> MemberScore;        // "member_score": points by member id
    Dict<bool> PlayerIsClaim;         // "player_is_claim"
    Dict<bool> HistoryPlayerIdClaim;  // "history_player_is_claim"

    // The task period runs strictly between its start and end.
    bool InActivity(int64_t time) const { return StartTime < time && time < EndTime; }

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.AllianceMissionId);
        field("view_start_time", r.ViewStartTime);
        field("view_end_time", r.ViewEndTime);
        field("start_time", r.StartTime);
        field("end_time", r.EndTime);
        field("next_time", r.NextTime);
        field("score", r.Score);
        field("member_score", r.MemberScore);
        field("player_is_claim", r.PlayerIsClaim);
        field("history_player_is_claim", r.HistoryPlayerIdClaim);
    }
};
