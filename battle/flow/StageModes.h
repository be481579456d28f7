#pragma once
// Lookups the stage fight commands share: the stage-mode record a fight stands for, the player's stage records
// and the kind of a quest set.

#include <cstdint>
#include <string_view>

#include "player/records/StageRecords.h"

class GdsStage;
class GdsStageModesData;

// The entry at a position of the stage's ModesData list. A position outside the list is an
// ArgumentOutOfRangeException; a mode id the table lacks is the store's not-found error.
const GdsStageModesData& StageModeAt(const GdsStage& stage, int32_t modeIndex);
// The first position whose mode record has the lower-case mode name; 0 when none has.
int32_t StageModeIndexByName(const GdsStage& stage, std::string_view modeName);

// The value under key, or null.
template <class Map>
auto* FindEntry(Map& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
// The player's record of a stage in a map that may be none.
inline const Stage* FindStageRecord(const OptDict<Stage>& stages, std::string_view id) {
    return stages ? FindEntry(*stages, id) : nullptr;
}

// Whether the quest set's design record is of the tavern-of-legend type.
bool IsTavernOfLegendQuestSet(std::string_view questSetId);
