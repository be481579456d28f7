#pragma once
// Reading the JSON arguments of rule entries: elements by index, texts and integers. A missing element or a
// value of the wrong kind is an ArgumentException naming what was expected.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace rule_json {

using Json = nlohmann::ordered_json;

// Element index of an array; fails when the value is no array or too short.
const Json& At(const Json& array, size_t index);
// The value as an array; fails otherwise.
const Json& Array(const Json& value);
// A string as it is; a number or flag as its JSON text; null as the empty text.
std::string Text(const Json& value);
// An integer, or a text holding one (invariant rules); out of range is an OverflowException.
int32_t Int32(const Json& value);
int64_t Int64(const Json& value);

}  // namespace rule_json
