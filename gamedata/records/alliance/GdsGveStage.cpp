#include "gamedata/records/alliance/GdsGveStage.h"

GdsGveStage::GdsGveStage(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    DisplayName = GetText(row, "stage_display_name");
    ChallengeBattleId = GetText(row, "ref_cb");
    StageUnlockScore = ParseTextInt32(row, "stage_cost");
    TeamPower = ParseTextInt32(row, "team_power");
    StageType = static_cast<GveStageType>(ParseTextInt32(row, "stage_type"));
}
