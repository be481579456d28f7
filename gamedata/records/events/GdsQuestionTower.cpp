/*
 * Reads a single cost from the row, which is not passed to the base.
 */
#include "gamedata/records/events/GdsQuestionTower.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

GdsQuestionTower::GdsQuestionTower(const nlohmann::ordered_json& row)
    : UnLockCost(std::make_shared<Cost>(GdsRow::Value(row, "unlock_cost"))) {}
