#pragma once
// Lists of entries that JSON rows hold as arrays of objects: the array under the key must be present and
// every element must be an object; each builds one entry by its JSON constructor, in array order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsRow.h"

namespace entry_lists {

// The value under the key, or a JSON null when the row has none (the constructors it feeds treat null as
// empty).
inline const nlohmann::ordered_json& ValueOrNull(const nlohmann::ordered_json& row, std::string_view key) {
    return GdsRow::Value(row, key);
}

// The array under the key; a missing key or another kind of value fails naming the key.
inline const nlohmann::ordered_json& RequireArray(const nlohmann::ordered_json& row, std::string_view key) {
    return GdsRow::Array(row, key);
}

template <class T>
std::vector<std::shared_ptr<T>> ObjectEntries(const nlohmann::ordered_json& row, std::string_view key) {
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

// Each element's text (a string as it is, a number as its JSON text), in order.
inline std::vector<std::string> TextEntries(const nlohmann::ordered_json& row, std::string_view key) {
    const auto& array = RequireArray(row, key);
    std::vector<std::string> texts;
    texts.reserve(array.size());
    for (const auto& element : array) texts.push_back(GdsAbstractBase::ReadText(element));
    return texts;
}

}  // namespace entry_lists
