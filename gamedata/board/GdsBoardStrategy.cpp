/*
 * Builds a strategy from one JSON row, reading the count tables through ParserStrategyArray and
 * the weights through WeightPair. Every key is read with at(), so a missing key or a value of the
 * wrong type throws and no half-built object results.
 */
#include "gamedata/board/GdsBoardStrategy.h"

#include <string>

#include "base/Exceptions.h"
#include "gamedata/store/JsonRowKinds.h"

namespace {
// The order is fixed: main_color 70 and others 30 give {70, 30}.
std::vector<int32_t> WeightPair(const nlohmann::ordered_json& object) {
    return {object.at("main_color").get<int32_t>(), object.at("others").get<int32_t>()};
}

std::vector<std::vector<int32_t>> CountTable(const nlohmann::ordered_json& array) {
    std::vector<std::vector<int32_t>> table;
    GdsBoardStrategy::ParserStrategyArray(table, array);
    return table;
}
}  // namespace

GdsBoardStrategy::GdsBoardStrategy(const nlohmann::ordered_json& row)
    : DynamicWeightMin(row.at("dynamic_weight_min").get<int32_t>()),
      DynamicDelt(row.at("dynamic_delt").get<int32_t>()),
      DefaultNum(CountTable(row.at("default_num"))),
      SuppressedNum(CountTable(row.at("suppressed_num"))),
      SuppressingNum(CountTable(row.at("suppressing_num"))),
      SuppressedDynamicWeight(WeightPair(row.at("suppressed_dynamic_weight"))),
      DefaultDynamicWeight(WeightPair(row.at("default_dynamic_weight"))),
      SuppressingDynamicWeight(WeightPair(row.at("suppressing_dynamic_weight"))) {}

void GdsBoardStrategy::ParserStrategyArray(std::vector<std::vector<int32_t>>& table,
                                           const nlohmann::ordered_json& array) {
    // Drops earlier content and makes one empty row per entry.
    table.assign(json_rows::ArrayOf(array, "a count table").size(), {});
    for (const auto& entry : array) {
        std::string colorType = entry.at("color_type").get<std::string>();
        size_t row;
        if (colorType == "main_color") {
            row = MainColor;
        } else if (colorType == "others") {
            row = OtherColor;
        } else {
            throw ArgumentOutOfRangeException("unknown color_type \"" + colorType + "\"", "color_type");
        }
        // The row comes from color_type, not from the entry's position, so a short array may lack
        // it; this check prevents a write past the end.
        if (row >= table.size()) {
            throw IndexOutOfRangeException("a count table of " + std::to_string(table.size()) +
                                           " entries has no row for \"" + colorType + "\"");
        }
        // A repeated color_type replaces the pair stored before.
        table[row] = {entry.at("min_num").get<int32_t>(), entry.at("max_num").get<int32_t>()};
    }
}
