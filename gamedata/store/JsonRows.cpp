#include "gamedata/records/events/EntryLists.h"

namespace entry_lists {

namespace {
template <class T, class Convert>
std::vector<T> Converted(const GdsJsonRow& row, std::string_view key, Convert convert) {
    const auto& array = RequireArray(row, key);
    std::vector<T> values;
    values.reserve(array.size());
    for (const auto& element : array) values.push_back(convert(element, key));
    return values;
}
}  // namespace

std::vector<std::string> TextEntries(const GdsJsonRow& row, std::string_view key) {
    return Converted<std::string>(row, key, GdsRow::ToText);
}

std::optional<std::vector<std::string>> OptionalTextEntries(const GdsJsonRow& row, std::string_view key) {
    if (!GdsRow::Find(row, key)) return std::nullopt;
    return TextEntries(row, key);
}

std::vector<int32_t> Int32Entries(const GdsJsonRow& row, std::string_view key) {
    return Converted<int32_t>(row, key, GdsRow::ToInt32);
}

}  // namespace entry_lists
