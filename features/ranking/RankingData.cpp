/*
 * Clears the overview's stores and the fetched board's entries separately, one reset per owning
 * class.
 */
#include "features/ranking/RankingData.h"

void RankingData::ResetStaticFields() {
    RankingPlayerShowDic.clear();
    RankingAllianceShowDic.clear();
    PlayerList.clear();
    AllianceList.clear();
}

void RankingMemberInfo::ResetStaticFields() {
    LeaderBoardAllianceBriefInfoDic.clear();
    LeaderBoardPlayerBriefInfoDic.clear();
}
