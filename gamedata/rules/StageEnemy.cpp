#include "gamedata/rules/StageEnemy.h"

#include "gamedata/board/RowReader.h"
#include "gamedata/store/GdsAbstractBase.h"

StageEnemy::StageEnemy(const nlohmann::ordered_json& object)
    : Monster(RowReader::TextOrEmpty(GdsAbstractBase::Require(object, "monster"))),
      Odds(GdsAbstractBase::Require(object, "odds").get<int32_t>()) {}
