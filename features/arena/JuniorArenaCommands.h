#pragma once
// The junior arena's server commands, with the arena list of the entry screen and the ranked arena's rank
// list. None of them is stashed; each reply must hold every key its handler reads (the arena list's
// "arena_rank" and "tournament_score" are optional), and one that does not read fails with code 1 and changes
// nothing.
// - "arena_search" ("arena_type", "is_first_time"): the opponents offered with the laurels at stake against
//   each. A paid search takes the refresh cost when built and pays it only once the reply has arrived.
// - "get_arena_full_data" ("arena_type"): the player's laurel and rank, the season's times and the top of the
//   table. A player without a junior defence team gets the default normal team as one; a new season end prunes
//   the records of the season before.
// - "get_arena_history" ("arena_type"): the last season's final table.
// - "get_arena_list": every arena's rank and season window for the entry screen.
// - "get_arena_rank_list" ("is_global"): the ranked arena's rank list.
// - "get_arena_target_info" ("target_id", "arena_type"): an opponent's defence, with the laurels at stake.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/arena/ArenaQueries.h"
#include "gamedata/records/arena/RankingArenaTimeSchedule.h"
#include "net/records/ArenaLookupRecords.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "player/PlayerEnums.h"

class Cost;

namespace JuniorArenaCode {
// No unlock cost for any of the player's groups.
inline constexpr int32_t NoUnlockCost = -1;
// The season is being settled.
inline constexpr int32_t SeasonSettling = 1400;
}  // namespace JuniorArenaCode

// The unlock step of the junior arena's checks: -1 without an unlock cost for the player's groups, else the
// cost check's code.
int32_t JuniorArenaUnlockCode(::UserData& user);
// The junior arena's pre-check, in order: the unlock step; with a refresh cost, its check; when settlingMatters,
// 1400 while 0 < CommonData::ArenaSeasonResultTime < time; else 0.
int32_t JuniorArenaResultCode(::UserData& user, int64_t time, const Cost* refreshCost, bool settlingMatters);

// The success data of "get_arena_full_data".
struct GetArenaFullDataResponseData {
    std::vector<ArenaPlayerBriefInfo> RankList;
    int32_t SelfRank = 0;
    int32_t SelfLaurel = 0;
    std::string ArenaId;
    int64_t ArenaSeasonEndTime = 0;
    int64_t ArenaDailyEndTime = 0;
    bool HasHistory = false;
};

class ArenaSearchCommand : public QueryCommand {
public:
    static constexpr std::string_view WireName = "arena_search";

    ArenaSearchCommand(int64_t time, std::shared_ptr<::Data> data, bool needRefreshCost);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    int32_t GetResultCode() override;
    // Empties the offer and both laurel-change maps, so no stale opponent shows while the reply is pending.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // "challenge_list", "win_changes", "lose_changes"; a paid search pays its refresh cost here.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const bool NeedRefreshCost;

protected:
    // "arena_type" (the open arena's kind), "is_first_time".
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;

private:
    std::shared_ptr<Cost> _refreshCost;
};

// The two junior queries that name the arena kind ("arena_type") and skip the season-settling step.
class JuniorArenaQueryCommand : public QueryCommand {
public:
    JuniorArenaQueryCommand(int64_t time, std::shared_ptr<::Data> data, GdsEnumArenaType arenaType);

    int32_t GetResultCode() override;

    const GdsEnumArenaType ArenaType;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

class GetArenaFullDataCommand : public JuniorArenaQueryCommand {
public:
    static constexpr std::string_view WireName = "get_arena_full_data";
    static constexpr const char* FirstDefenceTeamName = "ui_team_1";

    using JuniorArenaQueryCommand::JuniorArenaQueryCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // The open arena's id is unknown until the reply.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    void GiveFirstDefenceTeam(::UserData& user) const;
};

class GetArenaHistoryCommand : public JuniorArenaQueryCommand {
public:
    static constexpr std::string_view WireName = "get_arena_history";

    using JuniorArenaQueryCommand::JuniorArenaQueryCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // "player_list": the success carries it as a std::vector<ArenaPlayerBriefInfo>.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class GetArenaListCommand : public QueryCommand {
public:
    static constexpr std::string_view WireName = "get_arena_list";

    // By arena-kind text ("0", "1", "3"): the player's rank (-1 unranked) and the season window.
    struct ResponseData {
        OrderedMap<std::string, int32_t> Ranks;
        OrderedMap<std::string, std::shared_ptr<RankingArenaTimeSchedule>> SeasonTimeSchedules;
    };

    using QueryCommand::QueryCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // "ranks", "season_time_configs", the optional "arena_rank" and "tournament_score".
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class GetArenaRankListCommand : public RankListQueryCommand {
public:
    static constexpr std::string_view WireName = "get_arena_rank_list";

    struct ResponseData {
        int32_t MyScore = 0;
        std::string MyArenaRank;
        int32_t MyRank = 0;
        std::vector<ArenaPlayerBriefInfo> RankList;
    };

    using RankListQueryCommand::RankListQueryCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // "my_rank", "my_score", "my_arena_rank", "rank_list".
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class GetArenaTargetInfoCommand : public QueryCommand {
public:
    static constexpr std::string_view WireName = "get_arena_target_info";
    using ResponseData = GetArenaTargetInfoResponseData;

    GetArenaTargetInfoCommand(int64_t time, std::shared_ptr<::Data> data, std::string targetId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    int32_t GetResultCode() override;
    // "detail_info" becomes CommonData::TempChallengePlayerInfo, its junior defence team's equipment linked
    // to its same-suit neighbours; "win_laurel", "lose_laurel", "last_client_version". The success carries a
    // shared ResponseData.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string TargetId;

protected:
    // "target_id", "arena_type" (the open arena's kind).
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};
