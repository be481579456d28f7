#pragma once
// One alliance of a leaderboard as the server lists it, and the alliance mission's world ranking of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct LeaderBoardAllianceBriefInfo {
    std::string AllianceId;   // "id"
    std::string Name;         // "name"
    std::string Icon;         // "icon": decimal index into the alliance icon list
    std::string Flag;         // "flag": decimal index into the alliance flag list
    std::string Score;        // "score": text, read by the leaderboard's kind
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

// The alliance mission's world ranking: the listed alliances, and the own alliance's 0-based rank (negative when
// unranked) and score.
struct AllianceMissionRankingInfos {
    std::vector<std::shared_ptr<LeaderBoardAllianceBriefInfo>> LeaderBoardAllianceBriefInfos;  // "rank_list"
    int32_t AllianceRanking = -1;                                                              // "my_rank"
    int32_t AllianceScore = 0;                                                                 // "my_score"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("rank_list", r.LeaderBoardAllianceBriefInfos);
        field("my_rank", r.AllianceRanking);
        field("my_score", r.AllianceScore);
    }
};
