#pragma once
// What the battle pass screens compute from a season's design row and the player's record: the level list's
// scroll target, the points still needed to reach a level, the level a number of points reaches, and the gem
// price of one level.

#include <cstdint>
#include <string_view>

class GdsBattlePass;
struct BattlePassData;

namespace battle_pass_rules {

// The season's design row, or null when the tables lack it.
const GdsBattlePass* SeasonRow(std::string_view battlePassId);
// The number of levels of the season.
int32_t LevelCount(const GdsBattlePass& row);
// The points a level index needs; 0 outside the season's levels.
int32_t Experience(const GdsBattlePass& row, int32_t levelIndex);

// The smallest level index (read from the key) whose state is not Collected, for the free and the paid map;
// the number of levels when there is none. The list scrolls to one before the earlier of the two (the paid one
// only once the paid track is bought).
int32_t CurrentCanCollectIndex(const GdsBattlePass& row, const BattlePassData& record, bool haveGainPass);
// Some free or paid reward state is Accepted (the paid map counts whether or not the track is bought).
bool HaveRewardCanCollect(const BattlePassData& record);

// The points still needed to reach level index i from level L with P points: the needs of levels L to
// min(i, N - 1), less P; 0 for a level already reached.
int32_t PointsToReach(const GdsBattlePass& row, const BattlePassData& record, int32_t levelIndex);
// The level that points beyond the current ones reach from level L with P points.
int32_t LevelReached(const GdsBattlePass& row, int32_t level, int64_t points);

// The points missing to the next level, never below 0 (a record ahead of the design needs nothing).
int32_t NeedPoint(const GdsBattlePass& row, const BattlePassData& record);
// ceil(needPoint / v) in integers, v being the points a gem buys (0 read as 1).
int32_t LevelGemPrice(int32_t needPoint, int32_t bpValue);

}  // namespace battle_pass_rules
