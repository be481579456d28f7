/*
 * Checks the kind of a JSON value before using it, so that a malformed rule entry fails with its
 * own JSON quoted in the message. At builds on Array, and the scalar readers leave the conversion
 * itself to GdsRow.
 */
#include "gamedata/rules/RuleJson.h"

#include "base/Exceptions.h"
#include "gamedata/store/GdsRow.h"

namespace rule_json {

const Json& Array(const Json& value) {
    if (!value.is_array()) throw ArgumentException("a rule entry expects an array, not: " + value.dump());
    return value;
}

// The result refers into the argument, so the document must outlive it.
const Json& At(const Json& array, size_t index) {
    const Json& list = Array(array);
    // Needed because operator[] on a const JSON array does not check its bounds.
    if (index >= list.size())
        throw ArgumentException("a rule entry lacks element " + std::to_string(index) + ": " + list.dump());
    return list[index];
}

std::string Text(const Json& value) {
    // A nested value is passed on as compact JSON, such as [1,2], instead of failing.
    if (value.is_array() || value.is_object()) return value.dump();
    return GdsRow::ToText(value, "rule entry");
}

int64_t Int64(const Json& value) {
    // Flags and null stop here; a fractional number still counts as a number and reaches GdsRow.
    if (!value.is_number() && !value.is_string())
        throw ArgumentException("a rule entry expects an integer, not: " + value.dump());
    return GdsRow::ToInt64(value, "rule entry");
}

int32_t Int32(const Json& value) {
    if (!value.is_number() && !value.is_string())
        throw ArgumentException("a rule entry expects an integer, not: " + value.dump());
    return GdsRow::ToInt32(value, "rule entry");
}

}  // namespace rule_json
