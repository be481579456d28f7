#pragma once
// How many pawns a rule or effect changes: a count, or a ratio per ten thousand.

#include <cstdint>

#include <nlohmann/json.hpp>

enum class ValueOrPercentType : int32_t { UseValue = 1, UsePercent = 2, UseProbability = 3 };

class ValueOrPercent {
public:
    ValueOrPercent() = default;
    // [use type, [param]]; the use type is a decimal number or numeric text.
    explicit ValueOrPercent(const nlohmann::ordered_json& array);

    ValueOrPercentType UseType{};  // key 0
    int32_t Param = 0;             // key 1
};
