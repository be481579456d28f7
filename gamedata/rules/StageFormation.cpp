/*
 * Fills one weighted formation from its JSON object.
 */
#include "gamedata/rules/StageFormation.h"

#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/JsonRows.h"

StageFormation::StageFormation(const nlohmann::ordered_json& object) {
    Formation = json_rows::TextOrEmpty(GdsAbstractBase::Require(object, "formation"));
    EnemyId = GdsAbstractBase::GetDataFromArray<std::string>(object, "enemy_id");
    // Weight is inherited, so it cannot stand in this class's member initialiser list.
    Weight = GdsAbstractBase::Require(object, "weight").get<int32_t>();
}
