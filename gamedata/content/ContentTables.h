#pragma once
// The compiler's dispatch from a table name to its record class, in four parts like the store's tables so that
// no one source file instantiates every record's constructor and writer.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "gamedata/readers/TableWriter.h"

namespace content {

using CompiledRecords = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// Compiles the rows when the part holds the table; false when it does not.
bool CompileTablePartA(std::string_view table, const nlohmann::ordered_json& rows, CompiledRecords& out);
bool CompileTablePartB(std::string_view table, const nlohmann::ordered_json& rows, CompiledRecords& out);
bool CompileTablePartC(std::string_view table, const nlohmann::ordered_json& rows, CompiledRecords& out);
bool CompileTablePartD(std::string_view table, const nlohmann::ordered_json& rows, CompiledRecords& out);

// Every row of the table through the record's JSON constructor and its table form; a record whose reader is
// hand-written without a writer cannot be compiled.
template <class T>
void CompileRows(const nlohmann::ordered_json& rows, CompiledRecords& out) {
    if constexpr (HasHandWrittenReader<T> && !HasHandWrittenWriter<T>) {
        throw InvalidOperationException("the table form of this record is read by hand and has no writer yet");
    } else {
        for (const auto& [id, row] : rows.items()) {
            if (!row.is_object()) throw InvalidOperationException("record " + id + " is not an object");
            try {
                out.emplace_back(id, TableWriter().Write(std::make_shared<T>(row)).Take());
            } catch (const std::exception& error) {
                throw InvalidOperationException("record " + id + ": " + error.what());
            }
        }
    }
}

}  // namespace content

#define CONTENT_COMPILE_TABLE(TableName, RecordClass, Member) \
    if (table == #TableName) {                                \
        CompileRows<::RecordClass>(rows, out);                \
        return true;                                          \
    }
#define CONTENT_TABLE_PART(List, Part)                                                                              \
    namespace content {                                                                                             \
    bool CompileTablePart##Part(std::string_view table, const nlohmann::ordered_json& rows, CompiledRecords& out) { \
        List(CONTENT_COMPILE_TABLE) return false;                                                                   \
    }                                                                                                               \
    }
