#pragma once
// Queries the arms-race screens share: a level's state in the player's record, the schedule window the screens
// read, the ranking reward row of the player's own rank, and the score bar over the level thresholds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/records/ModeRecords.h"

class ChallengeRankingReward;
class GdsArmsRace;
class ScheduleTime;

namespace arms_race {

// The state of level `index` in the record; no record or no entry reads as below its threshold.
ScheduledTaskStatus LevelState(const ArmsRaceData* record, int32_t index);
// True when the record holds every one of `levels` levels as collected (also with no levels at all).
bool AllCollected(const ArmsRaceData* record, size_t levels);

// The window the screens read at `now`: the first in force, else the first of the schedule; null for a race
// without windows.
const ScheduleTime* ShownWindow(const GdsArmsRace& design, int64_t now);

// The reward row of a 0-based `ranking`: the first row with RankingBegin < rank <= RankingEnd for rank =
// ranking + 1, the last row when not ranked (rank < 1) or when no row matches; null for an empty list.
const ChallengeRankingReward* RankingRewardRow(const std::vector<std::shared_ptr<ChallengeRankingReward>>& rows,
                                               int32_t ranking);

// The bar's value for `score` over ascending `thresholds`; none with no thresholds. Each level fills an equal
// share, the share of the level being reached filled in proportion. With `lastLevelWhenFull` a score past
// every threshold is measured within the last level, so a value above 1 shows a full bar.
std::optional<float> ProgressValue(float score, const std::vector<int32_t>& thresholds, bool lastLevelWhenFull = false);

// The design record of an arms race, or null (also for an empty id).
const GdsArmsRace* Design(const std::string& armsRaceId);

// The player's record of an arms race, or null.
const ArmsRaceData* PlayerRecord(const std::string& armsRaceId);

}  // namespace arms_race
