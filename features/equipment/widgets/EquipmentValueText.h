#pragma once
// The value texts of the equipment attribute and enchant lines. A percentage enchant kind holds its values in
// hundredths of a per cent; every text goes through the invariant formatter, never the device's culture.

#include <cstdint>
#include <string>
#include <string_view>

struct RefiningEntryAttrData;

namespace equipment_text {

// Whether the enchant kind shows as a percentage; an unknown kind is a whole number.
bool IsPercentage(std::string_view buffId);
// "12.5%" or "1250".
std::string Value(std::string_view buffId, int32_t value);
// "+0.5%" or "+50".
std::string Increase(std::string_view buffId, int32_t increase);
// The sign text, then "12.5%" or "1250".
std::string EntryValue(std::string_view buffId, std::string_view sign, int32_t value);
// The localised description of the enchant kind, formatted with the arguments; empty for an unknown kind.
std::string Description(std::string_view buffId);
std::string Description(std::string_view buffId, int32_t value);

// The description and value texts of an enchant line: "？？？" and nothing while it is not applied; else its value
// (CurrentValue, or the kind's value at its roll when that is 0), the description formatted with it and the
// value after the sign.
struct EntryTexts {
    std::string Description;
    std::string Value;
};
EntryTexts Entry(const RefiningEntryAttrData& entry, std::string_view sign);

}  // namespace equipment_text
