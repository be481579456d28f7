#pragma once
// The response rows of the leaderboards, the arena opponent lookups and searches, the tournament sign-up, the
// player profile and account (renaming, account binding, server switch, recent activity, gift codes, the
// install-attribution retention check) and of four server pushes (scrolling broadcast, feedback request, kick,
// maintenance). The arena lookup replies reach the screens inside the dispatch, not through the main-thread
// queue.

#include <cstdint>
#include <string_view>

namespace RankingProfileRoutes {
// The opponent lookup's code for an opponent that cannot be looked up.
inline constexpr int32_t TargetNotFoundCode = 10702;
// The stored setting of a ranked-arena season's score: player id, then the season index.
inline constexpr std::string_view ArenaScoreKeyPattern = "{0}-ArenaSeason{1}-Score";
}  // namespace RankingProfileRoutes

// Adds the rows; call once, before the first command event.
void RegisterRankingProfileRoutes();
