#pragma once
// An enemy that may appear in a battle view, with its cumulative odds.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class StageEnemy {
public:
    StageEnemy() = default;
    explicit StageEnemy(const nlohmann::ordered_json& object);

    std::string Monster;  // key 0, a monster id
    int32_t Odds = 0;     // key 1
};
