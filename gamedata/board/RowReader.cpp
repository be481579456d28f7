/*
 * Checks that a design row is an object and turns failures into a GdsRowException that reads:
 * record "id": key "key": problem. The id is worked out before the object check, so a refused row
 * can still be named.
 */
#include "gamedata/board/RowReader.h"

namespace {
// Gives a text for whatever the row holds, since it runs before the row is checked: id 7 gives
// "7", a missing or null id gives "?".
std::string IdText(const nlohmann::ordered_json& row) {
    if (!row.is_object()) return "?";
    auto it = row.find("id");
    if (it == row.end()) return "?";
    if (it->is_string()) return it->get<std::string>();
    return it->is_number() ? it->dump() : "?";
}
}  // namespace

GdsRowException::GdsRowException(std::string_view record, std::string_view id, std::string_view key,
                                 std::string_view problem)
    : std::runtime_error(std::string(record) + " \"" + std::string(id) + "\": key \"" + std::string(key) +
                         "\": " + std::string(problem)),
      Record(record),
      Id(id),
      Key(key) {}

// row_ is a reference, so the row must outlive the reader.
RowReader::RowReader(std::string_view record, const Row& row) : record_(record), id_(IdText(row)), row_(row) {
    if (!row.is_object()) throw GdsRowException(record, id_, "", "the row is not a JSON object");
}

RowReader::RowReader(std::string_view record, std::string_view id, const Row& row)
    : record_(record), id_(id), row_(row) {
    if (!row.is_object()) throw GdsRowException(record, id_, "", "the row is not a JSON object");
}

const RowReader::Row& RowReader::WithBaseKeys(std::string_view record, const Row& row) {
    RowReader reader(record, row);
    for (const char* key : {"id", "name"}) {
        if (!GdsRow::Find(row, key)) continue;  // a missing or null base key gives a null text
        // The returned 0 is dropped; Read is used so that the invalid_argument comes out as a
        // GdsRowException with the key.
        reader.Read(key, [](const Row& value) {
            if (!value.is_string() && !value.is_number()) throw std::invalid_argument("a text is expected");
            return 0;
        });
    }
    return row;
}

void RowReader::Fail(std::string_view key, std::string_view problem) const {
    throw GdsRowException(record_, id_, key, problem);
}
