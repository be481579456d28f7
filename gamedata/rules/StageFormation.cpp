#include "gamedata/rules/StageFormation.h"

#include "gamedata/board/RowReader.h"
#include "gamedata/store/GdsAbstractBase.h"

StageFormation::StageFormation(const nlohmann::ordered_json& object) {
    Formation = RowReader::TextOrEmpty(GdsAbstractBase::Require(object, "formation"));
    EnemyId = GdsAbstractBase::GetDataFromArray<std::string>(object, "enemy_id");
    Weight = GdsAbstractBase::Require(object, "weight").get<int32_t>();
}
