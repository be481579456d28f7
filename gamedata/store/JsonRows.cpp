/*
 * Implements the non-template readers that turn JSON design rows into texts, integers, lists and
 * checked references. Three levels of strictness live side by side: optional readers answer a
 * missing key with null, nullopt or an empty text, rule entry readers throw ArgumentException with
 * the offending JSON, and the positional readers of skill data let the JSON library's own index
 * and type errors through. RecordRow adds the record type and row id to whatever fails. Functions
 * that return a reference or pointer point into the caller's row, which must outlive the result.
 */
#include "gamedata/store/JsonRows.h"

#include "base/NumberParse.h"
#include "gamedata/store/GdsAbstractBase.h"

// Builds one message from all four parts, such as: GdsHero "12": key "Star": the key is missing.
// The first three are also kept as fields, so a handler need not take the message apart.
GdsRowException::GdsRowException(std::string_view record, std::string_view id, std::string_view key,
                                 std::string_view problem)
    : std::runtime_error(std::string(record) + " \"" + std::string(id) + "\": key \"" + std::string(key) +
                         "\": " + std::string(problem)),
      Record(record),
      Id(id),
      Key(key) {}

namespace json_rows {

std::vector<std::string> TextsOf(const GdsJsonRow& array, std::string_view where) {
    return ScalarsOf<std::string>(array, where);
}

std::vector<std::string> TextEntries(const GdsJsonRow& row, std::string_view key) {
    return TextsOf(RequireArray(row, key), key);
}

std::optional<std::vector<std::string>> OptionalTextEntries(const GdsJsonRow& row, std::string_view key) {
    // GdsRow::Find, unlike the Find of this namespace, treats a null as missing, so a null gives
    // nullopt instead of failing as a non-array.
    if (!GdsRow::Find(row, key)) return std::nullopt;
    return TextEntries(row, key);
}

std::vector<int32_t> Int32Entries(const GdsJsonRow& row, std::string_view key) {
    return ScalarsOf<int32_t>(RequireArray(row, key), key);
}

const GdsJsonRow* Find(const GdsJsonRow& row, std::string_view key) {
    if (!row.is_object()) return nullptr;
    auto it = row.find(key);
    // A stored null is returned as a value, so callers that treat null as absent, such as
    // OptionalText, test for it themselves.
    return it == row.end() ? nullptr : &*it;
}

const GdsJsonRow* Member(const GdsJsonRow& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // The end test has to come first, as the end iterator must not be dereferenced.
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string TextOf(const GdsJsonRow& value) {
    // Containers are written out as JSON here, so only scalars and null reach the scalar
    // conversion.
    if (value.is_array() || value.is_object()) return value.dump();  // an array's or object's JSON text
    return GdsRow::ToText(value, "value");
}

std::string Text(const GdsJsonRow& row, std::string_view key) {
    const GdsJsonRow* value = Find(row, key);
    return value ? TextOf(*value) : std::string();
}

std::optional<std::string> OptionalText(const GdsJsonRow& row, std::string_view key) {
    const GdsJsonRow* value = Find(row, key);
    if (!value || value->is_null()) return std::nullopt;
    return TextOf(*value);
}

// Undoes one level of quoting: the text "[1,2]" becomes an array of two numbers. Text that is not
// valid JSON, the empty text included, throws the library's parse error. The result is a copy, so
// references into it do not outlive it.
GdsJsonRow Reparsed(const GdsJsonRow& value) {
    if (value.is_string()) return GdsJsonRow::parse(value.get_ref<const std::string&>());
    return value;
}

std::vector<std::string> StringList(const GdsJsonRow& value) {
    GdsJsonRow list = Reparsed(value);
    if (!list.is_array()) throw FormatException("expected an array of strings");
    std::vector<std::string> result;
    result.reserve(list.size());
    // Only strings pass; a number among them throws the JSON library's type error, not the
    // FormatException above.
    for (const auto& element : list) result.push_back(element.get<std::string>());
    return result;
}

std::vector<int32_t> Int32List(const GdsJsonRow& value) {
    GdsJsonRow list = Reparsed(value);
    if (!list.is_array()) throw FormatException("expected an array of integers");
    std::vector<int32_t> result;
    result.reserve(list.size());
    // Elements must be JSON numbers or booleans: a decimal text such as "7" is refused here,
    // though the single-value Int32 accepts it.
    for (const auto& element : list) result.push_back(element.get<int32_t>());
    return result;
}

std::optional<std::vector<std::string>> OptionalStringList(const GdsJsonRow& row, std::string_view key) {
    const GdsJsonRow* value = Find(row, key);
    if (!value || value->is_null()) return std::nullopt;
    // An empty text has to be caught before StringList, where parsing it would throw.
    if (value->is_string() && value->get_ref<const std::string&>().empty()) return std::nullopt;
    return StringList(*value);
}

const GdsJsonRow& Array(const GdsJsonRow& value) {
    if (!value.is_array()) throw ArgumentException("a rule entry expects an array, not: " + value.dump());
    return value;
}

const GdsJsonRow& At(const GdsJsonRow& array, size_t index) {
    const GdsJsonRow& list = Array(array);
    // Indexing a constant array past its end is undefined, so the range is tested first. Index 2
    // of [5,6] fails with "a rule entry lacks element 2: [5,6]".
    if (index >= list.size())
        throw ArgumentException("a rule entry lacks element " + std::to_string(index) + ": " + list.dump());
    return list[index];
}

namespace {
// Stops booleans, nulls, arrays and objects before the conversion; whether a number or text really
// is an integer in range is left to GdsRow.
void ExpectInteger(const GdsJsonRow& value) {
    if (!value.is_number() && !value.is_string())
        throw ArgumentException("a rule entry expects an integer, not: " + value.dump());
}
}  // namespace

int64_t Int64(const GdsJsonRow& value) {
    ExpectInteger(value);
    return GdsRow::ToInt64(value, "rule entry");
}

int32_t Int32(const GdsJsonRow& value) {
    ExpectInteger(value);
    return GdsRow::ToInt32(value, "rule entry");
}

const GdsJsonRow& KeyAt(const GdsJsonRow& object, const char* key) {
    // The key must be known to exist, because indexing a constant object by a missing key is
    // undefined. A null value counts as present and is returned.
    if (!object.is_object() || !object.contains(key))
        throw ArgumentException(std::string("a value record lacks \"") + key + "\": " + object.dump());
    return object[key];
}

std::string TextAt(const GdsJsonRow& object, const char* key) { return GdsRow::ToText(KeyAt(object, key), key); }
int32_t Int32At(const GdsJsonRow& object, const char* key) { return GdsRow::ToInt32(KeyAt(object, key), key); }
int64_t Int64At(const GdsJsonRow& object, const char* key) { return GdsRow::ToInt64(KeyAt(object, key), key); }
bool BoolAt(const GdsJsonRow& object, const char* key) { return GdsRow::ToBool(KeyAt(object, key), key); }

const GdsJsonRow& ArrayAt(const GdsJsonRow& object, const char* key) { return Array(KeyAt(object, key)); }

// Goes through text, so 3 and "3" give the same number.
int32_t Number(const GdsJsonRow& value) { return base::ParseInt32(GdsAbstractBase::ReadText(value)); }

const GdsJsonRow& ElementAt(const GdsJsonRow& array, size_t i) {
    if (!array.is_array())
        throw InvalidOperationException("Expected a JSON array, found " + std::string(array.type_name()) + ".");
    // Unlike At, an index past the end surfaces as the library's out_of_range error.
    return array.at(i);
}

const GdsJsonRow& Parameters(const GdsJsonRow& array) {
    // For [4,[10,20]] the result is [10,20]; element 0, the kind, is not looked at.
    const GdsJsonRow& parameters = ElementAt(array, 1);
    if (!parameters.is_array())
        throw InvalidOperationException("Expected the parameters as a JSON array: " + array.dump());
    return parameters;
}

std::string ElementText(const GdsJsonRow& array, size_t i) { return ElementAt(array, i).get<std::string>(); }

int32_t ElementInt(const GdsJsonRow& array, size_t i) { return ElementAt(array, i).get<int32_t>(); }

bool NonZeroFlag(const GdsJsonRow& value) {
    // Booleans need their own branch, because the library refuses to read one as int64_t. Any
    // other number than zero is true, negative ones included.
    if (value.is_boolean()) return value.get<bool>();
    return value.get<int64_t>() != 0;
}

bool HasItems(const GdsJsonRow& row, std::string_view key) {
    auto it = row.find(key);
    return it != row.end() && it->is_array() && !it->empty();
}

namespace {
// Runs while RecordRow is being initialized, before the row's kind is checked, so it must cope
// with a row that is no object; "?" then names the row in errors.
std::string IdText(const nlohmann::ordered_json& row) {
    if (!row.is_object()) return "?";
    auto it = row.find("id");
    if (it == row.end()) return "?";
    if (it->is_string()) return it->get<std::string>();
    return it->is_number() ? it->dump() : "?";
}
}  // namespace

// Only a reference to the row is kept, so the row must outlive the reader.
RecordRow::RecordRow(std::string_view record, const Row& row) : record_(record), id_(IdText(row)), row_(row) {
    if (!row.is_object()) throw GdsRowException(record, id_, "", "the row is not a JSON object");
}

RecordRow::RecordRow(std::string_view record, std::string_view id, const Row& row)
    : record_(record), id_(id), row_(row) {
    if (!row.is_object()) throw GdsRowException(record, id_, "", "the row is not a JSON object");
}

// Hands back the same row, so a constructor can check it within the expression that passes it to
// its base. With the id true, the failure names the record with id "?" and the key "id".
const RecordRow::Row& RecordRow::WithBaseKeys(std::string_view record, const Row& row) {
    RecordRow reader(record, row);
    for (const char* key : {"id", "name"}) {
        if (!GdsRow::Find(row, key)) continue;  // a missing or null base key gives a null text
        // Read catches the exception thrown inside and rethrows it as GdsRowException with the
        // key.
        reader.Read(key, [](const Row& value) {
            if (!value.is_string() && !value.is_number()) throw std::invalid_argument("a text is expected");
            return 0;
        });
    }
    return row;
}

void RecordRow::Fail(std::string_view key, std::string_view problem) const {
    throw GdsRowException(record_, id_, key, problem);
}

}  // namespace json_rows
