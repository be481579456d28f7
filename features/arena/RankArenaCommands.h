#pragma once
// The ranked arena's standing and its fight purchase, both sent with the common keys only and never stashed:
// - "get_rank_arena_data": the player's band, score and season; opens the arena's mission task when the player
//   lacks it. The reply's last-season values are read only when it triggers the season inheritance.
// - "buy_rank_arena_fight_times": pays the price of the day's next purchase for the arena's fights per purchase.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "features/arena/ArenaQueries.h"

// The ranked arena's result codes, beside the cost check's (CostCheckCode), as the server answers them too.
namespace RankArenaCode {
// No ranked arena serves the player.
inline constexpr int32_t RankArenaNotAvailable = 1401;
// Every purchase of the day is made.
inline constexpr int32_t BuyRankArenaFightTimesOverMaxTimes = 1402;
}  // namespace RankArenaCode

class GetRankArenaDataCommand : public QueryCommand {
public:
    static constexpr std::string_view WireName = "get_rank_arena_data";

    struct ResponseData {
        std::string CurrentArenaRank;
        std::string HighestArenaRank;
        int32_t CurrentScore = 0;
        int32_t CurrentSeason = 0;
        int32_t LastSeasonScore = 0;  // 0 unless the reply triggers the inheritance
        bool TriggerRankInherit = false;
        std::optional<std::string> LastSeasonRank;  // none unless the reply triggers the inheritance
    };

    using QueryCommand::QueryCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // Opens the arena's mission task, in the same step, when the player does not hold it.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Mirrors the score and band in CommonData; success with a ResponseData.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class BuyRankArenaFightTimesCommand : public QueryCommand {
public:
    static constexpr std::string_view WireName = "buy_rank_arena_fight_times";

    using QueryCommand::QueryCommand;

    // 1401 without a ranked arena, else the code of its unlock cost (0 when met).
    static int32_t GetRankArenaCommandResultCode(const ::UserData& userData);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // The ranked arena check; 1402 once the day's purchases are made; the next price's code.
    int32_t GetResultCode() override;
    // Pays the next price, adds the fights of one purchase and counts it.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
