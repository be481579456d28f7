#pragma once
// One player of a leaderboard as the server lists it.

#include <cstdint>
#include <string>

struct LeaderBoardPlayerBriefInfo {
    std::string PlayerId;      // "id"
    std::string PlayerName;    // "name"
    std::string PlayerAvatar;  // "avatar": three part ids joined by "-"
    int32_t PlayerLevel = 0;   // "level"
    std::string Score;         // "score": text, read by the leaderboard's kind
    std::string StageId;       // "stage_id"
    int32_t AchieveTime = 0;   // "time": when the score was reached

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.PlayerId);
        field("name", r.PlayerName);
        field("avatar", r.PlayerAvatar);
        field("level", r.PlayerLevel);
        field("score", r.Score);
        field("stage_id", r.StageId);
        field("time", r.AchieveTime);
    }
};
