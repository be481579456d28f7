#pragma once
// What the special quest board hands to each of its stage items.

#include <cstdint>
#include <string>

#include "features/events/spseason/SpQuestStageItemModelView.h"

struct SpQuestStageItemData {
    std::string SeasonId;
    // Position of the province in the difficulty's province schedule.
    int32_t ProvinceIndex = 0;
    // Position of the stage in the province.
    int32_t StageIndex = 0;
    SpQuestStageListBoardViewPageType StageListBoardViewPageType = SpQuestStageListBoardViewPageType::Easy;
};
