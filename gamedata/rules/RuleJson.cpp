#include "gamedata/rules/RuleJson.h"

#include <cmath>
#include <limits>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/NumberParse.h"

namespace rule_json {

const Json& Array(const Json& value) {
    if (!value.is_array()) throw ArgumentException("a rule entry expects an array, not: " + value.dump());
    return value;
}

const Json& At(const Json& array, size_t index) {
    const Json& list = Array(array);
    if (index >= list.size())
        throw ArgumentException("a rule entry lacks element " + std::to_string(index) + ": " + list.dump());
    return list[index];
}

std::string Text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

int64_t Int64(const Json& value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<int64_t>();
    if (value.is_number_unsigned()) {
        uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            throw OverflowException("Value was either too large or too small for an Int64.");
        return static_cast<int64_t>(number);
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (!std::isfinite(number) || number >= 9223372036854775808.0 || number < -9223372036854775808.0)
            throw OverflowException("Value was either too large or too small for an Int64.");
        return base::ToInt64(number);
    }
    if (value.is_string()) return base::ParseInt64(value.get<std::string>());
    throw ArgumentException("a rule entry expects an integer, not: " + value.dump());
}

int32_t Int32(const Json& value) {
    int64_t number = Int64(value);
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        throw OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(number);
}

}  // namespace rule_json
