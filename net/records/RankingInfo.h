#pragma once
// A leaderboard reply as the leaderboard screens read it: the ranked lists, the player's and the alliance's
// own standing, and the first achievers of the milestone rewards. Every member defaults to empty, 0 or false.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "net/records/LeaderBoardAllianceBriefInfo.h"
#include "net/records/LeaderBoardPlayerBriefInfo.h"

struct RankingInfo {
    std::vector<LeaderBoardPlayerBriefInfo> PlayerRankList;      // players in rank order
    int32_t Ranking = 0;                                         // the player's own rank
    std::string Score;                                           // the player's own score
    std::string StageId;                                         // the player's own stage
    std::vector<LeaderBoardAllianceBriefInfo> AllianceRankList;  // alliances in rank order
    int32_t AllianceRanking = 0;                                 // the own alliance's rank
    std::string AllianceScore;                                   // the own alliance's score
    std::shared_ptr<LeaderBoardAllianceBriefInfo> SelfAlliance;  // the own alliance's entry; null without one
    bool IsPlayer = false;                                       // the request's rank type is a player kind
    OrderedMap<std::string, LeaderBoardPlayerBriefInfo> PlayerRankDic;      // reward index -> first achiever
    OrderedMap<std::string, LeaderBoardAllianceBriefInfo> AllianceRankDic;  // reward index -> first alliance
};
