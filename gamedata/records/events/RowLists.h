#pragma once
// Lists that event and story rows hold as JSON arrays, read through GdsRow: the array under the key is
// required (a missing key or another kind of value fails the row naming the key), and each element becomes
// one entry, in array order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/store/GdsRow.h"

namespace row_lists {

// Each element by T's JSON constructor, whatever its kind (a cost or reward array, a window object).
template <class T>
std::vector<std::shared_ptr<T>> Entries(const GdsJsonRow& row, std::string_view key) {
    const auto& array = GdsRow::Array(row, key);
    std::vector<std::shared_ptr<T>> entries;
    entries.reserve(array.size());
    for (const auto& element : array) entries.push_back(std::make_shared<T>(element));
    return entries;
}

// Each element, which must be an object, by T's JSON constructor.
template <class T>
std::vector<std::shared_ptr<T>> ObjectEntries(const GdsJsonRow& row, std::string_view key) {
    const auto& array = GdsRow::Array(row, key);
    std::vector<std::shared_ptr<T>> entries;
    entries.reserve(array.size());
    for (const auto& element : array) {
        if (!element.is_object())
            throw FormatException("\"" + std::string(key) + "\" holds an element that is not an object.");
        entries.push_back(std::make_shared<T>(element));
    }
    return entries;
}

// Each element's text (a string as it is, a number or flag as its JSON text).
std::vector<std::string> Texts(const GdsJsonRow& row, std::string_view key);
// The same for an optional array: none when the key is missing or null.
std::optional<std::vector<std::string>> OptionalTexts(const GdsJsonRow& row, std::string_view key);
std::vector<int32_t> Int32s(const GdsJsonRow& row, std::string_view key);

}  // namespace row_lists
