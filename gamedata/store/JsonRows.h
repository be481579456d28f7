#pragma once
// Lists that design rows hold as JSON arrays, read through GdsRow: the array under the key is required (a
// missing key or another kind of value fails the row naming the key), and each element becomes one entry, in
// array order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/store/GdsRow.h"

namespace entry_lists {

// The value under the key, or a JSON null when the row has none (the constructors it feeds treat null as
// empty).
inline const GdsJsonRow& ValueOrNull(const GdsJsonRow& row, std::string_view key) { return GdsRow::Value(row, key); }

// The array under the key; a missing key or another kind of value fails naming the key.
inline const GdsJsonRow& RequireArray(const GdsJsonRow& row, std::string_view key) { return GdsRow::Array(row, key); }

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
    const auto& array = RequireArray(row, key);
    std::vector<std::shared_ptr<T>> entries;
    entries.reserve(array.size());
    for (const auto& element : array) entries.push_back(std::make_shared<T>(element));
    return entries;
}

// Each element, which must be an object, by T's JSON constructor.
template <class T>
std::vector<std::shared_ptr<T>> ObjectEntries(const GdsJsonRow& row, std::string_view key) {
    const auto& array = RequireArray(row, key);
    std::vector<std::shared_ptr<T>> entries;
    entries.reserve(array.size());
    for (const auto& element : array) {
        if (!element.is_object())
            throw InvalidOperationException("Expected a JSON object in " + std::string(key) + ".");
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
    for (const auto& group : array) {
        if (!group.is_array()) throw InvalidOperationException("Expected a JSON array in " + std::string(key) + ".");
        auto& entries = groups.emplace_back();
        entries.reserve(group.size());
        for (const auto& element : group) entries.push_back(std::make_shared<T>(element));
    }
    return groups;
}

// Each element's text (a string as it is, a number or flag as its JSON text).
std::vector<std::string> TextEntries(const GdsJsonRow& row, std::string_view key);
// The same for an optional array: none when the key is missing or null.
std::optional<std::vector<std::string>> OptionalTextEntries(const GdsJsonRow& row, std::string_view key);
std::vector<int32_t> Int32Entries(const GdsJsonRow& row, std::string_view key);

}  // namespace entry_lists
