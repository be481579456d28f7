#pragma once
// The tournament's queries and its revival:
// - "get_tournament_data": the player's rank, score, rank number, defence score and grade, mirrored in
//   CommonData; the success carries a GetTournamentDataCommand::ResponseData.
// - "get_tournament_rank_list" ("is_global"): the rank list in the server's order with the player's own score
//   and rank, both mirrored in CommonData.
// - "tournament_revive": with every allowed defeat used up, buys the defeats back for the settings' refill
//   price in gems (paid ones first); the fight stock stays. Stashed, so it is rebuilt at its "time".
// The queries are not stashed. Every reply must hold the keys its handler reads; one that does not read
// fails with code 1 and changes nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/arena/ArenaQueries.h"
#include "features/arena/TournamentApplyCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/records/ArenaPlayerDetailInfo.h"

class GetTournamentDataCommand : public QueryCommand {
public:
    static constexpr std::string_view WireName = "get_tournament_data";

    struct ResponseData {
        int32_t Score = 0;
        int32_t Rank = 0;
    };

    using QueryCommand::QueryCommand;

    // The shared pre-check of the tournament's commands: 100 below the unlock level, 1405 outside the view
    // window (or without tournament settings for the player); else 0.
    static int32_t GetTournamentCommonResultCode(const ::UserData& userData, int64_t time);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    int32_t GetResultCode() override;
    // "rank", "score", "rank_number", "defense_score", "grade".
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class GetTournamentRankListCommand : public RankListQueryCommand {
public:
    static constexpr std::string_view WireName = "get_tournament_rank_list";

    struct ResponseData {
        int32_t MyScore = 0;
        int32_t MyRank = 0;
        std::vector<ArenaPlayerBriefInfo> RankList;
    };

    using RankListQueryCommand::RankListQueryCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    int32_t GetResultCode() override;
    // "my_rank", "my_score", "rank_list".
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class TournamentReviveCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "tournament_revive";
    static constexpr int32_t DefeatsLeft = TournamentCode::DefeatsLeft;
    static constexpr int32_t TooFewGems = TournamentCode::LevelTooLow;

    using AbstractUserCommand::AbstractUserCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    // The common pre-check; 1411 while the defeats differ from the allowed ones; 100 with fewer gems than the
    // refill price.
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
