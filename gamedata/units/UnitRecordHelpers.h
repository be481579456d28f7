#pragma once
// Small helpers shared by the unit and equipment records: lookups that fail with the collection errors the
// records document. Records come from RequiredRecord, row keys from GdsRow and json_rows.

#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/readers/StandardFormatters.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/RequiredRecord.h"

namespace unit_records {

// The value under key; a missing key is a KeyNotFoundException naming it.
template <class Map, class Key>
const auto& At(const Map& map, const Key& key) {
    const auto* value = map.get(key);
    if (!value)
        throw KeyNotFoundException("The given key '" + formatter_detail::KeyText(key) +
                                   "' was not present in the dictionary.");
    return *value;
}

// The element at index of a list (a vector or an inline list); outside it is an ArgumentOutOfRangeException.
template <std::ranges::contiguous_range List>
const std::ranges::range_value_t<List>& ElementAt(const List& list, int64_t index) {
    if (index < 0 || static_cast<uint64_t>(index) >= list.size())
        throw ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection.", "index");
    return list[static_cast<size_t>(index)];
}

}  // namespace unit_records
