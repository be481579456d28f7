#pragma once
// The record of an id or null: a table not created, an id the table lacks and a nil record all give null.
// Callers that require the record use RequiredRecord.

#include <memory>
#include <string_view>

#include "gamedata/store/GdsDataDictionary.h"

template <class T>
const T* OptionalRecord(const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view id) {
    const T* record = nullptr;
    if (table) table->TryGetValue(id, record);
    return record;
}
