#pragma once
// The matchmaking searches of the ranked arena and the tournament, polled by the matchmaking screen. Neither
// is stashed nor changes anything before its reply; each is always allowed. A reply that names an opponent
// ("target") locks it and makes it the challenge opponent; the success carries a shared
// ArenaCommonResponseData either way. A "target" that is absent, null, empty or does not read as an opponent
// counts as no opponent (the last is logged).
// - "rank_arena_search" ("try_times", "search_again"): "last_client_version", "win_change", "lose_change"
//   and "rank_arena_search_again_times" must be there; a reply without them fails with code 1.
// - "tournament_search" ("try_times"): "last_client_version" must be there, "win_score" may be.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "features/arena/ArenaQueries.h"
#include "net/records/ArenaLookupRecords.h"

class RankArenaSearchCommand : public QueryCommand {
public:
    static constexpr std::string_view WireName = "rank_arena_search";

    RankArenaSearchCommand(int64_t time, std::shared_ptr<::Data> data, int32_t tryTimes, bool searchAgain);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const int32_t TryTimes;
    const bool SearchAgain;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

class TournamentSearchCommand : public QueryCommand {
public:
    static constexpr std::string_view WireName = "tournament_search";

    TournamentSearchCommand(int64_t time, std::shared_ptr<::Data> data, int32_t tryTimes);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const int32_t TryTimes;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};
