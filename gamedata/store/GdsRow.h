#pragma once
// The one reader of the keys of a JSON design row. Scalars are optional: a missing key or a JSON null gives
// 0, false, the empty text or none, or the default the caller names. A key whose array or object the record
// walks is required: a missing one fails the row with KeyNotFoundException, so a server table built from such
// rows fails as a whole. A value of the wrong kind fails the row with a FormatException naming the key; a
// number out of the target's range with an OverflowException. Single values convert through json_scalar, which
// the server records' reader shares; a design row also takes an integer from a float, a decimal text or a flag.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

using GdsJsonRow = nlohmann::ordered_json;

namespace GdsRow {

// The value under key; nullptr when the key is missing or holds null. The row must be a JSON object.
const GdsJsonRow* Find(const GdsJsonRow& row, std::string_view key);
// The value under key, or a JSON null when missing: for values whose own reader accepts null (a cost or a
// reward list read from null is empty).
const GdsJsonRow& Value(const GdsJsonRow& row, std::string_view key);

// Optional scalars. A text is a string as it is, or a number's or flag's JSON text.
std::string Text(const GdsJsonRow& row, std::string_view key);
std::optional<std::string> OptionalText(const GdsJsonRow& row, std::string_view key);
// Integers from a JSON integer or its decimal text (invariant rules); a JSON float truncates.
int32_t Int32(const GdsJsonRow& row, std::string_view key, int32_t missing = 0);
int64_t Int64(const GdsJsonRow& row, std::string_view key, int64_t missing = 0);
std::optional<int32_t> OptionalInt32(const GdsJsonRow& row, std::string_view key);
std::optional<int64_t> OptionalInt64(const GdsJsonRow& row, std::string_view key);
float Float(const GdsJsonRow& row, std::string_view key, float missing = 0);
double Double(const GdsJsonRow& row, std::string_view key, double missing = 0);
// A JSON boolean.
bool Bool(const GdsJsonRow& row, std::string_view key, bool missing = false);
// A flag stored as an integer: true exactly when it is 1 (a JSON boolean is taken as it is).
bool Flag(const GdsJsonRow& row, std::string_view key);

// Required values: the key must be present and hold a value (null fails too). Present allows a null.
const GdsJsonRow& Present(const GdsJsonRow& row, std::string_view key);
const GdsJsonRow& Required(const GdsJsonRow& row, std::string_view key);
const GdsJsonRow& Array(const GdsJsonRow& row, std::string_view key);
const GdsJsonRow& Object(const GdsJsonRow& row, std::string_view key);

// Conversions of one value, shared by the key readers and the positional readers of rule entries. what names
// the value in errors (a key, or an element of an entry). A null is the empty text, and fails every other
// conversion.
std::string ToText(const GdsJsonRow& value, std::string_view what);
int64_t ToInt64(const GdsJsonRow& value, std::string_view what);
int32_t ToInt32(const GdsJsonRow& value, std::string_view what);
double ToDouble(const GdsJsonRow& value, std::string_view what);
bool ToBool(const GdsJsonRow& value, std::string_view what);

}  // namespace GdsRow
