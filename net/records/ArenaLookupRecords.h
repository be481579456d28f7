#pragma once
// The replies of the arena opponent lookups: the junior arena's opponent with the laurels at stake, and the
// opponent a ranked-arena or tournament search found with the score changes at stake.

#include <cstdint>
#include <memory>
#include <string>

#include "net/records/ArenaPlayerDetailInfo.h"

// "get_arena_target_info".
struct GetArenaTargetInfoResponseData {
    std::shared_ptr<ArenaPlayerDetailInfo> PlayerDetailInfo;  // "detail_info"
    int32_t WinLaurel = 0;                                    // "win_laurel"
    int32_t LoseLaurel = 0;                                   // "lose_laurel"
    std::string ClientVersion;                                // "last_client_version"
};

// "rank_arena_search" and "tournament_search".
struct ArenaCommonResponseData {
    std::shared_ptr<ArenaPlayerDetailInfo> PlayerDetailInfo;  // "target": null when the server named no opponent
    std::string ClientVersion;                                // "last_client_version"
    int32_t WinScore = 0;                                     // "win_score": tournament
    int32_t LoseChange = 0;                                   // "lose_change": ranked
    int32_t WinChange = 0;                                    // "win_change": ranked
    int32_t RankArenaSearchAgainTimes = 0;                    // "rank_arena_search_again_times": ranked
};
