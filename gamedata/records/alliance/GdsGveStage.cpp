#include "gamedata/records/alliance/GdsGveStage.h"

#include "gamedata/store/GdsRow.h"

// Every key is a scalar: a missing one gives 0 or the null text.
GdsGveStage::GdsGveStage(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    DisplayName = GdsRow::Text(row, "stage_display_name");
    ChallengeBattleId = GdsRow::Text(row, "ref_cb");
    StageUnlockScore = GdsRow::Int32(row, "stage_cost");
    TeamPower = GdsRow::Int32(row, "team_power");
    StageType = static_cast<GveStageType>(GdsRow::Int32(row, "stage_type"));
}
