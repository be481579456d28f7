#pragma once
// The value texts of the equipment attribute and enchant lines. A percentage enchant kind holds its values in
// hundredths of a per cent; every text goes through the invariant formatter, never the device's culture.

#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace equipment_text
