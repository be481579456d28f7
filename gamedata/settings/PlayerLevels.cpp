/*
 * Spends experience on successive table entries until the next one costs too much or the table
 * ends, returning the level reached and the unspent rest.
 */
#include "gamedata/settings/PlayerLevels.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "gamedata/settings/PlayerSettings.h"

std::pair<int32_t, int64_t> LevelAfterExperience(const Player& rules, int32_t level, int64_t experience) {
    if (level >= rules.PlayerMaxLevel) return {level, 0};
    int64_t running = experience;
    for (size_t index = static_cast<size_t>(std::max(level, 0)); index < rules.ExpPerLevel.size(); ++index) {
        // With entries 100 and 200, level 0 and 250 experience, the first pass leaves 150 and the
        // second would leave -50, so the result is level 1 with 150.
        running -= rules.ExpPerLevel[index];
        if (running < 0) break;
        experience = running;
        level = base::WrapAdd(level, int32_t{1});
    }
    return {level, experience};
}
