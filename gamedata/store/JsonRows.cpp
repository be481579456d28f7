#include "gamedata/store/JsonRows.h"

namespace json_rows {

namespace {
template <class T, class Convert>
std::vector<T> Converted(const GdsJsonRow& array, std::string_view where, Convert convert) {
    ExpectKind(array.is_array(), "array", where);
    std::vector<T> values;
    values.reserve(array.size());
    for (const auto& element : array) values.push_back(convert(element, where));
    return values;
}
}  // namespace

std::vector<std::string> TextsOf(const GdsJsonRow& array, std::string_view where) {
    return Converted<std::string>(array, where, GdsRow::ToText);
}

std::vector<std::string> TextEntries(const GdsJsonRow& row, std::string_view key) {
    return TextsOf(RequireArray(row, key), key);
}

std::optional<std::vector<std::string>> OptionalTextEntries(const GdsJsonRow& row, std::string_view key) {
    if (!GdsRow::Find(row, key)) return std::nullopt;
    return TextEntries(row, key);
}

std::vector<int32_t> Int32Entries(const GdsJsonRow& row, std::string_view key) {
    return Converted<int32_t>(RequireArray(row, key), key, GdsRow::ToInt32);
}

}  // namespace json_rows
