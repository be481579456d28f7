/*
 * Reads a co-op stage from its row and produces its localised name, which for Batman stages
 * depends on the province it is shown in.
 */
#include "gamedata/records/alliance/GdsGveStage.h"

#include <algorithm>

#include "foundation/I18N.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/RequiredRecord.h"

// Every key is a scalar: a missing one gives 0 or the null text.
GdsGveStage::GdsGveStage(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    DisplayName = GdsRow::Text(row, "stage_display_name");
    ChallengeBattleId = GdsRow::Text(row, "ref_cb");
    StageUnlockScore = GdsRow::Int32(row, "stage_cost");
    TeamPower = GdsRow::Int32(row, "team_power");
    // The number is cast unchecked, so a value outside the enum is kept and GetStageName treats it
    // as not Batman.
    StageType = static_cast<GveStageType>(GdsRow::Int32(row, "stage_type"));
}

std::string GdsGveStage::GetStageName(std::string_view provinceId) const {
    // Other kinds return before the province lookup, so their provinceId need not exist.
    if (StageType != GveStageType::Batman) return I18N::GetString(DisplayName);
    const auto& stages = RequiredRecord(GdsManager::IdGveProvinceDictionary, provinceId).GveStages;
    auto it = std::ranges::find(stages, Id);
    // The third stage listed gets 3.
    const int32_t position = it == stages.end() ? 0 : static_cast<int32_t>(it - stages.begin()) + 1;
    return I18N::GetString(DisplayName, {position});
}
