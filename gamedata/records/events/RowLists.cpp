/*
 * Reads lists of texts and integers from a row's JSON arrays. The key is passed on to each
 * element's conversion as well as to the array lookup.
 */
#include "gamedata/records/events/RowLists.h"

namespace row_lists {

std::vector<std::string> Texts(const GdsJsonRow& row, std::string_view key) {
    const auto& array = GdsRow::Array(row, key);
    std::vector<std::string> texts;
    texts.reserve(array.size());
    for (const auto& element : array) texts.push_back(GdsRow::ToText(element, key));
    return texts;
}

std::optional<std::vector<std::string>> OptionalTexts(const GdsJsonRow& row, std::string_view key) {
    // Texts would fail on an absent key, so it is tested first. An empty array still gives a list,
    // which callers can tell from null.
    if (!GdsRow::Find(row, key)) return std::nullopt;
    return Texts(row, key);
}

std::vector<int32_t> Int32s(const GdsJsonRow& row, std::string_view key) {
    const auto& array = GdsRow::Array(row, key);
    std::vector<int32_t> numbers;
    numbers.reserve(array.size());
    for (const auto& element : array) numbers.push_back(GdsRow::ToInt32(element, key));
    return numbers;
}

}  // namespace row_lists
