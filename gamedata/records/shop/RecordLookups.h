#pragma once
// Lookups that the records' queries share: a record that a query must find, and the price of the n-th
// repetition from a list whose last price repeats.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/store/GdsDataDictionary.h"

// The table must have been created (else InvalidOperationException naming the table) and must hold the id
// (else the table's not-found error).
template <class T>
const T* RequiredItem(const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view tableName,
                      std::string_view id) {
    if (!table) throw InvalidOperationException("the " + std::string(tableName) + " table has not been created");
    return table->Item(id);
}

// The entry at times (a count of repetitions already made, 0 or more), the last one past the end; null for an
// empty list.
template <class T>
std::shared_ptr<T> LastRepeating(const std::vector<std::shared_ptr<T>>& entries, int32_t times) {
    if (entries.empty()) return nullptr;
    return entries[std::min(static_cast<size_t>(std::max(times, 0)), entries.size() - 1)];
}
