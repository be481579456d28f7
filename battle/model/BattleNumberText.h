#pragma once
// Culture-independent number texts of the battle log: whole numbers in decimal, single-precision numbers in
// the general format with 7 significant digits.

#include <cstdint>
#include <string>
#include <string_view>

namespace BattleNumberText {

std::string FormatInt(int32_t value);
// Decimal with an optional sign and surrounding blanks; FormatException or OverflowException otherwise.
int32_t ParseInt(std::string_view text);

// Fixed notation without trailing zeros, or d.ddddddE+XX when the decimal exponent is below -4 or above 6;
// "NaN", "Infinity" and "-Infinity" for the special values.
std::string FormatSingle(float value);
// Blanks, an optional sign, digits with an optional decimal point and exponent, or one of the special
// texts. A value beyond the single-precision range is an OverflowException, one too small for it is 0.
float ParseSingle(std::string_view text);

}  // namespace BattleNumberText
