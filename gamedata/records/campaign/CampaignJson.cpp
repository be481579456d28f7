/*
 * Reads single values and lists out of campaign JSON rows. Text reads go through Find and TextOf,
 * numbers and booleans are handed to GdsRow, and list reads pass through Reparsed first, so they
 * accept a real array as well as a string that holds one. Missing keys mostly give defaults, while
 * malformed list text throws.
 */
#include "gamedata/records/campaign/CampaignJson.h"

#include <stdexcept>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsRow.h"

namespace campaign_json {

// The pointer leads into row itself, so it must not be used after the row is changed or destroyed.
const Json* Find(const Json& row, std::string_view key) {
    if (!row.is_object()) return nullptr;
    auto it = row.find(key);
    return it == row.end() ? nullptr : &*it;
}

std::string TextOf(const Json& value) {
    if (value.is_array() || value.is_object()) return value.dump();  // an array's or object's JSON text
    return GdsRow::ToText(value, "value");
}

std::string Text(const Json& row, std::string_view key) {
    const Json* value = Find(row, key);
    return value ? TextOf(*value) : std::string();
}

std::optional<std::string> OptionalText(const Json& row, std::string_view key) {
    const Json* value = Find(row, key);
    // Null is caught before TextOf, which would turn it into an empty text and lose the
    // difference.
    if (!value || value->is_null()) return std::nullopt;
    return TextOf(*value);
}

int32_t Int32(const Json& row, std::string_view key, int32_t missing) { return GdsRow::Int32(row, key, missing); }
int64_t Int64(const Json& row, std::string_view key, int64_t missing) { return GdsRow::Int64(row, key, missing); }
float Float(const Json& row, std::string_view key) { return GdsRow::Float(row, key); }
bool Bool(const Json& row, std::string_view key) { return GdsRow::Bool(row, key); }

Json Reparsed(const Json& value) {
    // The string "[1,2]" becomes an array of two numbers; text that is not valid JSON throws.
    if (value.is_string()) return Json::parse(value.get_ref<const std::string&>());
    return value;
}

std::vector<std::string> StringList(const Json& value) {
    Json list = Reparsed(value);
    if (!list.is_array()) throw FormatException("expected an array of strings");
    std::vector<std::string> result;
    result.reserve(list.size());
    for (const auto& element : list) result.push_back(element.get<std::string>());
    return result;
}

std::vector<int32_t> Int32List(const Json& value) {
    Json list = Reparsed(value);
    if (!list.is_array()) throw FormatException("expected an array of integers");
    std::vector<int32_t> result;
    result.reserve(list.size());
    // A string element throws, while a fraction such as 2.7 is cut to 2.
    for (const auto& element : list) result.push_back(element.get<int32_t>());
    return result;
}

std::optional<std::vector<std::string>> OptionalStringList(const Json& row, std::string_view key) {
    const Json* value = Find(row, key);
    if (!value || value->is_null()) return std::nullopt;
    // Parsing an empty text would throw, so this check must come before StringList.
    if (value->is_string() && value->get_ref<const std::string&>().empty()) return std::nullopt;
    return StringList(*value);
}

}  // namespace campaign_json
