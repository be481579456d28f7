#pragma once
// The design record a snapshot names, or a clear error: a table that was never created, an id the table lacks
// (its own "not found data with Id:" error) or a nil record all fail instead of handing out null.

#include <memory>
#include <string>
#include <string_view>

#include "base/Exceptions.h"

namespace record_design {

template <class Dictionary>
auto Require(const std::unique_ptr<Dictionary>& table, std::string_view tableName, std::string_view id) {
    if (!table) throw InvalidOperationException("the " + std::string(tableName) + " table has not been created");
    const auto* record = table->Item(id);
    if (!record) throw ArgumentException("the " + std::string(tableName) + " record " + std::string(id) + " is empty");
    return record;
}

}  // namespace record_design
