/*
 * Turns the values of a JSON row into C++ types in two steps: a lookup finds the value under a
 * key, then a converter checks and converts it. Optional readers go through Find, which treats a
 * missing key and a null alike, while required ones go through Present, which tells them apart.
 * Lookups return pointers or references into the row, so the row must outlive them.
 */
#include "gamedata/store/GdsRow.h"

#include <cmath>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "gamedata/store/JsonScalar.h"

namespace GdsRow {

namespace {

// A static object, so that Value can return a reference that stays valid after the call; a
// default-constructed JSON value is null.
const GdsJsonRow& NullValue() {
    static const GdsJsonRow null;
    return null;
}

// An array under "Level" read as an integer gives: "Level" holds a JSON array, not an integer.
// Being noreturn, it can end a converter that has no value to return.
[[noreturn]] void WrongKind(const GdsJsonRow& value, std::string_view what, std::string_view expected) {
    throw FormatException("\"" + std::string(what) + "\" holds a JSON " + std::string(value.type_name()) + ", not " +
                          std::string(expected) + ".");
}

[[noreturn]] void Missing(std::string_view key) {
    throw KeyNotFoundException("The given key '" + std::string(key) + "' was not present in the dictionary.");
}

}  // namespace

// The object check comes first because find on a non-object just reports no match, which would
// pass a malformed row off as one with missing keys.
const GdsJsonRow* Find(const GdsJsonRow& row, std::string_view key) {
    if (!row.is_object()) WrongKind(row, "row", "an object");
    auto it = row.find(key);
    return it == row.end() || it->is_null() ? nullptr : &*it;
}

const GdsJsonRow& Value(const GdsJsonRow& row, std::string_view key) {
    const GdsJsonRow* value = Find(row, key);
    return value ? *value : NullValue();
}

std::string ToText(const GdsJsonRow& value, std::string_view what) {
    std::string text;
    if (json_scalar::ToString(value, text) == json_scalar::Fault::None) return text;
    // A number 5 becomes "5" and a flag becomes "true" or "false"; arrays and objects fail below.
    if (value.is_number() || value.is_boolean()) return value.dump();
    if (value.is_null()) return {};
    WrongKind(value, what, "a text");
}

int64_t ToInt64(const GdsJsonRow& value, std::string_view what) {
    int64_t number = 0;
    switch (json_scalar::ToInteger(value, number)) {
        case json_scalar::Fault::None:
            return number;
        case json_scalar::Fault::OutOfWidth:
            throw OverflowException("Value was either too large or too small for an Int64.");
        // Only a wrong kind goes on to the looser forms below; an integer that is too wide has
        // already thrown.
        case json_scalar::Fault::WrongKind:
            break;
    }
    // A design row also takes a float (truncated), a decimal text and a flag.
    if (value.is_number_float()) {
        double real = value.get<double>();
        // The upper bound is 2^63 itself, tested with >=, because the largest int64_t has no exact
        // double and would round up to it. The lower bound, -2^63, is a valid result and passes.
        // NaN would slip through both comparisons, hence isfinite.
        if (!std::isfinite(real) || real >= 9223372036854775808.0 || real < -9223372036854775808.0)
            throw OverflowException("Value was either too large or too small for an Int64.");
        return base::ToInt64(real);
    }
    if (value.is_string()) return base::ParseInt64(value.get_ref<const std::string&>());
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    WrongKind(value, what, "an integer");
}

int32_t ToInt32(const GdsJsonRow& value, std::string_view what) {
    if (value.is_string()) return base::ParseInt32(value.get_ref<const std::string&>());
    // Goes through 64 bits and then narrows with a check: 3000000000 passes ToInt64 but exceeds
    // the int32_t maximum of 2147483647.
    return base::CheckedToInt32(ToInt64(value, what));
}

double ToDouble(const GdsJsonRow& value, std::string_view what) {
    double number = 0;
    if (json_scalar::ToNumber(value, number) == json_scalar::Fault::None) return number;
    WrongKind(value, what, "a number");
}

bool ToBool(const GdsJsonRow& value, std::string_view what) {
    bool flag = false;
    if (json_scalar::ToBoolean(value, flag) == json_scalar::Fault::None) return flag;
    WrongKind(value, what, "a boolean");
}

// A missing key needs no test here: Value supplies a null, which ToText turns into the empty text.
std::string Text(const GdsJsonRow& row, std::string_view key) { return ToText(Value(row, key), key); }

namespace {
// The converted value under key, or none when the key is missing or null.
template <class T, class Convert>
std::optional<T> Optional(const GdsJsonRow& row, std::string_view key, Convert convert) {
    const GdsJsonRow* value = Find(row, key);
    if (!value) return std::nullopt;
    return static_cast<T>(convert(*value, key));
}
}  // namespace

std::optional<std::string> OptionalText(const GdsJsonRow& row, std::string_view key) {
    return Optional<std::string>(row, key, ToText);
}
std::optional<int32_t> OptionalInt32(const GdsJsonRow& row, std::string_view key) {
    return Optional<int32_t>(row, key, ToInt32);
}
std::optional<int64_t> OptionalInt64(const GdsJsonRow& row, std::string_view key) {
    return Optional<int64_t>(row, key, ToInt64);
}

// The default replaces only a missing or null value; one of the wrong kind still throws.
int32_t Int32(const GdsJsonRow& row, std::string_view key, int32_t missing) {
    return OptionalInt32(row, key).value_or(missing);
}
int64_t Int64(const GdsJsonRow& row, std::string_view key, int64_t missing) {
    return OptionalInt64(row, key).value_or(missing);
}
float Float(const GdsJsonRow& row, std::string_view key, float missing) {
    return Optional<float>(row, key, ToDouble).value_or(missing);
}
double Double(const GdsJsonRow& row, std::string_view key, double missing) {
    return Optional<double>(row, key, ToDouble).value_or(missing);
}
bool Bool(const GdsJsonRow& row, std::string_view key, bool missing) {
    return Optional<bool>(row, key, ToBool).value_or(missing);
}

bool Flag(const GdsJsonRow& row, std::string_view key) {
    const GdsJsonRow* value = Find(row, key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    // So 2 reads as false, while the text "1" reads as true.
    return ToInt64(*value, key) == 1;
}

// Unlike Find, returns a null that is present and throws only when the key itself is absent.
const GdsJsonRow& Present(const GdsJsonRow& row, std::string_view key) {
    if (!row.is_object()) WrongKind(row, "row", "an object");
    auto it = row.find(key);
    if (it == row.end()) Missing(key);
    return *it;
}

const GdsJsonRow& Required(const GdsJsonRow& row, std::string_view key) {
    const GdsJsonRow& value = Present(row, key);
    // A null fails with a FormatException, an absent key with the KeyNotFoundException from
    // Present.
    if (value.is_null()) WrongKind(value, key, "a value");
    return value;
}

const GdsJsonRow& Array(const GdsJsonRow& row, std::string_view key) {
    const GdsJsonRow& value = Required(row, key);
    // An empty array passes, so callers must expect zero elements.
    if (!value.is_array()) WrongKind(value, key, "an array");
    return value;
}

const GdsJsonRow& Object(const GdsJsonRow& row, std::string_view key) {
    const GdsJsonRow& value = Required(row, key);
    if (!value.is_object()) WrongKind(value, key, "an object");
    return value;
}

}  // namespace GdsRow
