#pragma once
// A table that cannot be used: its file is malformed, or a record of it fails. The message names the table.

#include <stdexcept>
#include <string>
#include <string_view>

class GdsTableException : public std::runtime_error {
public:
    GdsTableException(std::string_view tableName, std::string_view problem)
        : std::runtime_error("table " + std::string(tableName) + ": " + std::string(problem)), TableName(tableName) {}
    std::string TableName;
};
