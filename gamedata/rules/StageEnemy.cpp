/*
 * Builds one enemy entry from its JSON object, passing both keys through Require before converting
 * them.
 */
#include "gamedata/rules/StageEnemy.h"

#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/JsonRows.h"

StageEnemy::StageEnemy(const nlohmann::ordered_json& object)
    : Monster(json_rows::TextOrEmpty(GdsAbstractBase::Require(object, "monster"))),
      Odds(GdsAbstractBase::Require(object, "odds").get<int32_t>()) {}
