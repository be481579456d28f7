#pragma once
// Leaderboard entries: the challenge event's list and the generic one of the other rankings.

#include <cstdint>
#include <string>

#include "net/records/RecordJson.h"

struct ChallengeEventPlayerBriefInfo {
    std::string PlayerId;  // "player_id"
    std::string Name;      // "name"
    int32_t Level = 0;     // "level"
    std::string Avatar;    // "avatar"
    int32_t Score = 0;     // "score"
    int32_t Rank = 0;      // "rank"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("player_id", r.PlayerId);
        field("name", r.Name);
        field("level", r.Level);
        field("avatar", r.Avatar);
        field("score", r.Score);
        field("rank", r.Rank);
    }
};

struct CommonRankData {
    std::string PlayerId;      // "id"
    std::string PlayerName;    // "name"
    int32_t PlayerLevel = 0;   // "level"
    std::string PlayerAvatar;  // "avatar"
    int32_t Score = 0;         // "score"
    int64_t Time = 0;          // "time"
    std::string StageId;       // "stage_id"
    int32_t Rank = 0;          // not serialised: filled by the list screen

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.PlayerId);
        field("name", r.PlayerName);
        field("level", r.PlayerLevel);
        field("avatar", r.PlayerAvatar);
        field("score", r.Score);
        field("time", r.Time);
        field("stage_id", r.StageId);
    }
};
