#pragma once
// Parameters of the strategy pawn generators: refill weights and, per strategy, the initial-board count
// ranges and refill weights of the main colour (row 0) and the other colours (row 1).

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

class GdsBoardStrategy {
public:
    static constexpr int32_t MainColor = 0;
    static constexpr int32_t OtherColor = 1;

    GdsBoardStrategy() = default;
    explicit GdsBoardStrategy(const nlohmann::ordered_json& row);

    int32_t DynamicWeightMin = 0;                      // key 0
    int32_t DynamicDelt = 0;                           // key 1
    std::vector<std::vector<int32_t>> DefaultNum;      // key 2
    std::vector<std::vector<int32_t>> SuppressedNum;   // key 3
    std::vector<std::vector<int32_t>> SuppressingNum;  // key 4
    std::vector<int32_t> SuppressedDynamicWeight;      // key 5
    std::vector<int32_t> DefaultDynamicWeight;         // key 6
    std::vector<int32_t> SuppressingDynamicWeight;     // key 7

    // Fills a count table from [{"color_type", "min_num", "max_num"}...]: one row per entry, "main_color"
    // into row 0 and "others" into row 1 as [min, max]; an entry that has no row fails.
    static void ParserStrategyArray(std::vector<std::vector<int32_t>>& table, const nlohmann::ordered_json& array);
};
