#pragma once
// One weighted enemy formation of a battle wave; an empty or blank monster id leaves the position to a draw.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/rules/WeightRandomObject.h"

class StageFormation : public WeightRandomObject {
public:
    StageFormation() = default;
    // "formation", "enemy_id", "weight".
    explicit StageFormation(const nlohmann::ordered_json& object);

    std::string Formation;             // key 1, an enemy formation id
    std::vector<std::string> EnemyId;  // key 2, monster ids by position
};
