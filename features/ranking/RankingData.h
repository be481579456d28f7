#pragma once
// The leaderboard stores the list replies fill: the overview's leader of every board with the boards' order
// (RankingData), and the entries of the last board fetched (RankingMemberInfo). The containers live as long as
// the client; the resets clear them in place, so a reference taken once stays valid.

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "net/records/LeaderBoardAllianceBriefInfo.h"
#include "net/records/LeaderBoardPlayerBriefInfo.h"

class RankingData {
public:
    // Board id -> the leader the overview shows.
    static inline OrderedMap<std::string, LeaderBoardPlayerBriefInfo> RankingPlayerShowDic;
    static inline OrderedMap<std::string, LeaderBoardAllianceBriefInfo> RankingAllianceShowDic;
    // Board ids in the order the overview lists them.
    static inline std::vector<std::string> PlayerList;
    static inline std::vector<std::string> AllianceList;

    static void ResetStaticFields();
};

class RankingMemberInfo {
public:
    // Entry id -> entry, of the last "get_ranking_info" reply.
    static inline OrderedMap<std::string, LeaderBoardAllianceBriefInfo> LeaderBoardAllianceBriefInfoDic;
    static inline OrderedMap<std::string, LeaderBoardPlayerBriefInfo> LeaderBoardPlayerBriefInfoDic;

    static void ResetStaticFields();
};
