#pragma once
// One star condition of a stage mode with whether the player has earned it, as the win page and the star
// rating pop-up list them.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class GdsStageModesData;
struct StarsConfig;

struct StageStarConditionItemData {
    std::shared_ptr<::StarsConfig> StarsConfig;
    bool Active = false;

    // The mode's conditions in table order; condition i of n is earned when bit n - 1 - i of the mask is set
    // (the first condition is the highest bit).
    static std::vector<StageStarConditionItemData> FromMask(const GdsStageModesData& mode, int32_t mask);
    // The star mask the player holds for the stage in the mode record's mode; 0 without a record or entry.
    static int32_t StoredMask(std::string_view stageId, const GdsStageModesData& mode);
};
