/*
 * Turns a star bit mask into one entry per condition of a stage mode, and looks up the player's
 * stored mask.
 */
#include "features/campaign/result/StageStarConditionItemData.h"

#include "features/campaign/map/PlotModelView.h"
#include "gamedata/records/campaign/GdsStageModesData.h"

std::vector<StageStarConditionItemData> StageStarConditionItemData::FromMask(const GdsStageModesData& mode,
                                                                             int32_t mask) {
    std::vector<StageStarConditionItemData> items;
    const size_t n = mode.StarsConfigList.size();
    items.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // With three conditions and mask 4 (binary 100), i = 0 reads bit 2 and is earned, while i
        // = 1 and i = 2 read zeros.
        const size_t bit = n - 1 - i;
        // Shifting a 32-bit value by 32 or more is undefined, so the range is tested before the
        // shift.
        const bool active = bit < 32 && ((static_cast<uint32_t>(mask) >> bit) & 1u) != 0;
        items.push_back({mode.StarsConfigList[i], active});
    }
    return items;
}

int32_t StageStarConditionItemData::StoredMask(std::string_view stageId, const GdsStageModesData& mode) {
    return PlotModelView::GetStarMask(stageId, mode.ModeName);
}
