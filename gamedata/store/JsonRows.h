#pragma once
// The list, record and text readers of the JSON design rows, on the key readers of GdsRow (whose scalars convert
// through json_scalar). A required array under a key fails the row naming the key when it is missing or of
// another kind; each element becomes one entry, in array order. An element of the wrong kind fails with
// InvalidOperationException "Expected a JSON <kind> in <key>.", the one rule of every reader here.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/store/GdsRow.h"

namespace json_rows {

// The value under the key, or a JSON null when the row has none (the constructors it feeds treat null as
// empty).
inline const GdsJsonRow& ValueOrNull(const GdsJsonRow& row, std::string_view key) { return GdsRow::Value(row, key); }

// The array under the key; a missing key or another kind of value fails naming the key.
inline const GdsJsonRow& RequireArray(const GdsJsonRow& row, std::string_view key) { return GdsRow::Array(row, key); }

// Fails unless the value is of the kind: "Expected a JSON <kind> in <where>.".
inline void ExpectKind(bool ok, std::string_view kind, std::string_view where) {
    if (!ok) throw InvalidOperationException("Expected a JSON " + std::string(kind) + " in " + std::string(where) + ".");
}

// The integer under a required key (a null fails too).
inline int32_t RequiredInt32(const GdsJsonRow& row, std::string_view key) {
    return GdsRow::ToInt32(GdsRow::Required(row, key), key);
}

// A nested record (a cost, a reward) built from the value under the key; a missing key or a null builds it from
// null, which its reader takes as empty.
template <class T>
std::shared_ptr<T> Record(const GdsJsonRow& row, std::string_view key) {
    return std::make_shared<T>(GdsRow::Value(row, key));
}

// Each element of an array value by T's JSON constructor, each entry held by a shared pointer; where names the
// array in errors.
template <class T>
std::vector<std::shared_ptr<T>> EntriesOf(const GdsJsonRow& array, std::string_view where) {
    ExpectKind(array.is_array(), "array", where);
    std::vector<std::shared_ptr<T>> entries;
    entries.reserve(array.size());
    for (const auto& element : array) entries.push_back(std::make_shared<T>(element));
    return entries;
}

// Each element by T's JSON constructor, whatever its kind (a cost or reward array, a window object).
template <class T>
std::vector<T> Values(const GdsJsonRow& row, std::string_view key) {
    const auto& array = RequireArray(row, key);
    std::vector<T> values;
    values.reserve(array.size());
    for (const auto& element : array) values.emplace_back(element);
    return values;
}

// The same, each entry held by a shared pointer.
template <class T>
std::vector<std::shared_ptr<T>> Entries(const GdsJsonRow& row, std::string_view key) {
    return EntriesOf<T>(RequireArray(row, key), key);
}

// As Entries, for an optional array: a missing key or a null gives no entries.
template <class T>
std::vector<std::shared_ptr<T>> OptionalEntries(const GdsJsonRow& row, std::string_view key) {
    const auto& value = ValueOrNull(row, key);
    if (value.is_null()) return {};
    return EntriesOf<T>(value, key);
}

// Each element, which must be an object, by T's JSON constructor.
template <class T>
std::vector<std::shared_ptr<T>> ObjectEntries(const GdsJsonRow& row, std::string_view key) {
    const auto& array = RequireArray(row, key);
    std::vector<std::shared_ptr<T>> entries;
    entries.reserve(array.size());
    for (const auto& element : array) {
        ExpectKind(element.is_object(), "object", key);
        entries.push_back(std::make_shared<T>(element));
    }
    return entries;
}

// An array of groups: each element must itself be an array, whose elements build one entry each.
template <class T>
std::vector<std::vector<std::shared_ptr<T>>> GroupedEntries(const GdsJsonRow& row, std::string_view key) {
    const auto& array = RequireArray(row, key);
    std::vector<std::vector<std::shared_ptr<T>>> groups;
    groups.reserve(array.size());
    for (const auto& group : array) groups.push_back(EntriesOf<T>(group, key));
    return groups;
}

// Each element's text of an array value (a string as it is, a number or flag as its JSON text, a null as the
// empty text); where names the array in errors.
std::vector<std::string> TextsOf(const GdsJsonRow& array, std::string_view where);
// The same for the required array under the key.
std::vector<std::string> TextEntries(const GdsJsonRow& row, std::string_view key);
// The same for an optional array: none when the key is missing or null.
std::optional<std::vector<std::string>> OptionalTextEntries(const GdsJsonRow& row, std::string_view key);
std::vector<int32_t> Int32Entries(const GdsJsonRow& row, std::string_view key);

}  // namespace json_rows
