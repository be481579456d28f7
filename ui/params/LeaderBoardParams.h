#pragma once
// The leaderboard screens' parameters: a board by kind and id, and a first-achievers entry of a board.

#include <cstdint>
#include <string>
#include <utility>

#include "ui/params/ParamRecord.h"

// The same numbers as a leaderboard record's kind.
enum class RankType : int32_t { PlayerRanking = 0, AllianceRanking = 1, PlayerWorld = 2, AllianceWorld = 3 };

struct LeaderBoardParam : ParamRecord {
    ::RankType RankType = ::RankType::PlayerRanking;
    std::string LeaderBoardId;

    LeaderBoardParam(::RankType rankType, std::string id) : RankType(rankType), LeaderBoardId(std::move(id)) {}
};

struct RewardPopupLeaderBoardParam : ParamRecord {
    ::RankType RankType = ::RankType::PlayerRanking;
    std::string LeaderBoardId;

    RewardPopupLeaderBoardParam(::RankType rankType, std::string id)
        : RankType(rankType), LeaderBoardId(std::move(id)) {}
};

struct FirstPlayersAchieveParam : ParamRecord {
    // The reward index.
    std::string Index;
    std::string LeaderBoardId;
    ::RankType RankType = ::RankType::PlayerRanking;

    FirstPlayersAchieveParam(std::string index, std::string id, ::RankType rankType)
        : Index(std::move(index)), LeaderBoardId(std::move(id)), RankType(rankType) {}
};
