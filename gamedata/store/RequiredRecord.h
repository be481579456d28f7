#pragma once
// The record of an id, never null: a table not created (before the load or after the reset), an id the table
// lacks and a record stored as nil all fail with the store's not-found error "not found data with Id:" and
// the id. Callers that may meet an absent record use TryGetValue instead.

#include <memory>
#include <string_view>

#include "base/Exceptions.h"
#include "gamedata/store/GdsDataDictionary.h"

template <class T>
const T& RequiredRecord(const GdsDataDictionary<T>* table, std::string_view id) {
    const T* record = table ? table->Item(id) : nullptr;
    if (!record) throw KeyNotFoundException(GdsNotFoundMessage(id));
    return *record;
}

template <class T>
const T& RequiredRecord(const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view id) {
    return RequiredRecord(table.get(), id);
}
