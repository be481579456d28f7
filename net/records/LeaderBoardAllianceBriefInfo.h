#pragma once
// One alliance of a leaderboard as the server lists it.

#include <cstdint>
#include <string>

struct LeaderBoardAllianceBriefInfo {
    std::string AllianceId;  // "id"
    std::string Name;        // "name"
    std::string Icon;        // "icon": decimal index into the alliance icon list
    std::string Flag;        // "flag": decimal index into the alliance flag list
    std::string Score;       // "score": text, read by the leaderboard's kind
    int32_t AchieveTime = 0;  // "time": when the score was reached
    int32_t UseTime = 0;      // "use_time": seconds the alliance needed
    int32_t TitanLevel = 0;   // "titan_level"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.AllianceId);
        field("name", r.Name);
        field("icon", r.Icon);
        field("flag", r.Flag);
        field("score", r.Score);
        field("time", r.AchieveTime);
        field("use_time", r.UseTime);
        field("titan_level", r.TitanLevel);
    }
};
