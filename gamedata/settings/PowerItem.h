#pragma once
// A power formula: five coefficients weighing attack, defence, health and skill level, plus a constant.

#include <cstdint>
#include <string_view>
#include <vector>

#include "gamedata/readers/RecordLayout.h"

class PowerItem {
public:
    PowerItem() = default;
    // From the formula text: "c1*attack+c2*defence+c3*health+c4*skill_level+c5"; a missing coefficient is 0.
    // A piece that is not a number is a FormatException.
    explicit PowerItem(std::string_view formula);

    std::vector<double> _numbers;  // 0: c1 to c5

    // The smallest whole number not below c1*attack + c2*defence + c3*health + c4*skillLevel + c5, summed from
    // left to right in double.
    int32_t GetPower(int32_t attack, int32_t defence, int32_t health, int32_t skillLevel) const;
};

template <>
struct RecordLayout<PowerItem> {
    using Fields = FieldList<Field<0, &PowerItem::_numbers>>;
};
