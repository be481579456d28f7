/*
 * Fills the challenge-battle settings from one JSON row after the base class has read its part.
 */
#include "gamedata/records/towers/GdsChallengeBattleSetting.h"

#include "gamedata/store/JsonRows.h"

GdsChallengeBattleSetting::GdsChallengeBattleSetting(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    FightCost = json_rows::Entries<Cost>(row, "fight_cost");
    BossStageIndex = GetDataFromArray<int32_t>(row, "boss_stage_index");
    EliteStageIndex = GetDataFromArray<int32_t>(row, "elite_stage_index");
    // Without the key, a null value still goes to Cost's constructor; the pointer itself is not
    // left null.
    UnlockCost = std::make_shared<Cost>(json_rows::ValueOrNull(row, "unlock_cost"));
}
