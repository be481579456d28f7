#pragma once
// Small helpers shared by the unit and equipment records: lookups that fail with the collection errors the
// records document, and JSON flags stored as a boolean or as an integer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/readers/StandardFormatters.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsDataDictionary.h"

namespace unit_records {

// The record with that id: an absent table or a nil record is an InvalidOperationException (the store's
// own lookup fails an unknown id with "not found data with Id:").
template <class T>
const T& RecordOf(const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view tableName, std::string_view id) {
    if (!table) throw InvalidOperationException("the " + std::string(tableName) + " table has not been created");
    const T* record = table->Item(id);
    if (!record)
        throw InvalidOperationException("record " + std::string(id) + " of " + std::string(tableName) + " is nil");
    return *record;
}

// The value under key; a missing key is a KeyNotFoundException naming it.
template <class Map, class Key>
const auto& At(const Map& map, const Key& key) {
    const auto* value = map.get(key);
    if (!value)
        throw KeyNotFoundException("The given key '" + formatter_detail::KeyText(key) +
                                   "' was not present in the dictionary.");
    return *value;
}

// The element at index; outside the list is an ArgumentOutOfRangeException.
template <class T>
const T& ElementAt(const std::vector<T>& list, int64_t index) {
    if (index < 0 || static_cast<uint64_t>(index) >= list.size())
        throw ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection.", "index");
    return list[static_cast<size_t>(index)];
}

// A flag stored as true/false or as an integer where 1 means true.
inline bool Flag(const GdsJsonRow& row, std::string_view key) {
    const auto& value = GdsAbstractBase::Require(row, key);
    return value.is_boolean() ? value.get<bool>() : value.get<int32_t>() == 1;
}

// A text whose key may be absent: absent gives null.
inline std::optional<std::string> OptionalText(const GdsJsonRow& row, std::string_view key) {
    if (!row.contains(key)) return std::nullopt;
    return GdsAbstractBase::GetText(row, key);
}

// A text whose key may be absent: absent gives the fallback.
inline std::string TextOr(const GdsJsonRow& row, std::string_view key, std::string_view fallback) {
    return row.contains(key) ? GdsAbstractBase::GetText(row, key) : std::string(fallback);
}

}  // namespace unit_records
