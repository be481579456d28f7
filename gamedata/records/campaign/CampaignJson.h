#pragma once
// Scalar and nested-text reads of the campaign's JSON rows. A missing key or a JSON null gives the default;
// required keys go through GdsAbstractBase::Require.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace campaign_json {

using Json = nlohmann::ordered_json;

// The value under key, or null when the row has none (a JSON null counts as present).
const Json* Find(const Json& row, std::string_view key);

// Plain text of a value: a string as it is, any other value as its JSON text; null gives the empty text.
std::string TextOf(const Json& value);
std::string Text(const Json& row, std::string_view key);
// Text that stays none when the key is missing or null.
std::optional<std::string> OptionalText(const Json& row, std::string_view key);

int32_t Int32(const Json& row, std::string_view key, int32_t missing = 0);
int64_t Int64(const Json& row, std::string_view key, int64_t missing = 0);
// A number in single precision; a missing key or null gives 0.
float Float(const Json& row, std::string_view key);
// A JSON boolean.
bool Bool(const Json& row, std::string_view key);

// A value whose JSON text is parsed again: a string holding JSON is parsed, any other value is used as is.
Json Reparsed(const Json& value);
// Strings of an array (or of a string holding an array's text); every element must be a string.
std::vector<std::string> StringList(const Json& value);
std::vector<int32_t> Int32List(const Json& value);

// An optional list whose JSON text is parsed only when not empty: a missing key, a null or an empty text
// gives none; "[]" gives an empty list.
std::optional<std::vector<std::string>> OptionalStringList(const Json& row, std::string_view key);

}  // namespace campaign_json
