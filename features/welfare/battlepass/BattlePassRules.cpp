/*
 * Calculates levels, points and gem prices from a season's design row and the player's record
 * without changing either. Level indexes start at 0, and the entry at index L holds the points
 * that lead from level L to L + 1. Experience answers 0 outside the row, which lets the other
 * functions ask for the level after the last one. Point sums run in 64 bits and are clamped when
 * returned as 32-bit values.
 */
#include "features/welfare/battlepass/BattlePassRules.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <cstdint>
#include <limits>
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/records/TaskRecords.h"

namespace battle_pass_rules {

namespace {

int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The smallest level index of the map whose state is not Collected; `none` without one. Keys that are not
// decimal numbers are skipped.
int32_t SmallestOpen(const OptDict<BattlePassRewardStatus>& states, int32_t none) {
    // Starting from none also caps the result: an index above it cannot win.
    int32_t smallest = none;
    if (!states) return smallest;
    for (const auto& [key, state] : *states) {
        if (state == BattlePassRewardStatus::Collected) continue;
        int32_t index = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
        // The end check rejects a key such as "3a", which from_chars would otherwise read as 3.
        if (error != std::errc() || end != key.data() + key.size()) continue;
        smallest = std::min(smallest, index);
    }
    return smallest;
}

bool AnyAccepted(const OptDict<BattlePassRewardStatus>& states) {
    if (!states) return false;
    for (const auto& [key, state] : *states)
        if (state == BattlePassRewardStatus::Accepted) return true;
    return false;
}

}  // namespace

const GdsBattlePass* SeasonRow(std::string_view battlePassId) {
    return OptionalRecord(GdsManager::IdBattlePassDictionary, battlePassId);
}

int32_t LevelCount(const GdsBattlePass& row) { return static_cast<int32_t>(row.BattlePassRewards.size()); }

int32_t Experience(const GdsBattlePass& row, int32_t levelIndex) {
    // A null entry inside the range counts as 0 as well.
    if (levelIndex < 0 || levelIndex >= LevelCount(row) || !row.BattlePassRewards[levelIndex]) return 0;
    return row.BattlePassRewards[levelIndex]->Experience;
}

int32_t CurrentCanCollectIndex(const GdsBattlePass& row, const BattlePassData& record, bool haveGainPass) {
    const int32_t n = LevelCount(row);
    const int32_t minFree = SmallestOpen(record.BattlePassFreeTaskStatus, n);
    const int32_t minPaid = SmallestOpen(record.BattlePassHighTaskStatus, n);
    // With 10 levels, free index 4 and paid index 2 the first ones open, the result is 1 with the
    // paid track and 3 without. It is -1 when level 0 is open, and 9 when everything is collected.
    return (haveGainPass && minPaid < minFree ? minPaid : minFree) - 1;
}

bool HaveRewardCanCollect(const BattlePassData& record) {
    return AnyAccepted(record.BattlePassFreeTaskStatus) || AnyAccepted(record.BattlePassHighTaskStatus);
}

int32_t PointsToReach(const GdsBattlePass& row, const BattlePassData& record, int32_t levelIndex) {
    const int32_t level = record.BattlePassLevel;
    if (levelIndex < level) return 0;
    int64_t sum = 0;
    // The target index is included. From level 2 with 30 points, index 3 at 100 points a level
    // takes 100 + 100 - 30 = 170.
    for (int32_t i = std::max(level, 0); i <= std::min(levelIndex, LevelCount(row) - 1); ++i) sum += Experience(row, i);
    return Clamp32(sum - record.BattlePassPoint);
}

int32_t LevelReached(const GdsBattlePass& row, int32_t level, int64_t points) {
    const int32_t n = LevelCount(row);
    level = std::max(level, 0);
    // From level 3 with 1040 points at 500 a level, two levels are paid and the result is 5, with
    // 40 left over. A level that needs 0 points is passed freely, and the bound n ends the loop
    // however many points remain.
    while (level < n && points - Experience(row, level) >= 0) {
        points -= Experience(row, level);
        ++level;
    }
    return level;
}

int32_t NeedPoint(const GdsBattlePass& row, const BattlePassData& record) {
    // Past the last level Experience is 0, so nothing is needed there.
    const int64_t need = static_cast<int64_t>(Experience(row, record.BattlePassLevel)) - record.BattlePassPoint;
    return Clamp32(std::max<int64_t>(need, 0));
}

int32_t LevelGemPrice(int32_t needPoint, int32_t bpValue) {
    const int64_t v = bpValue == 0 ? 1 : bpValue;
    const int64_t need = needPoint;
    // Ceiling of a non-negative need over a positive rate; a negative rate from broken data prices at the need.
    if (v < 0) return needPoint;
    // A need of 380 at 50 points a gem gives (380 + 49) / 50 = 8, and a need of 0 gives 0. The
    // 64-bit operands keep the addition from overflowing.
    return Clamp32((need + v - 1) / v);
}

}  // namespace battle_pass_rules
