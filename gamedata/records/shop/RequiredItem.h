#pragma once
// A record that a query must find: its table must have been created (else InvalidOperationException naming
// the table) and must hold the id (else the table's not-found error).

#include <memory>
#include <string>
#include <string_view>

#include "base/Exceptions.h"
#include "gamedata/store/GdsDataDictionary.h"

template <class T>
const T* RequiredItem(const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view tableName,
                      std::string_view id) {
    if (!table) throw InvalidOperationException("the " + std::string(tableName) + " table has not been created");
    return table->Item(id);
}
