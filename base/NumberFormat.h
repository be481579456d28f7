#pragma once
// Invariant number formatting with the format strings the design texts use, never the device locale.
// Standard formats: "D[n]" (integers), "F[n]", "N[n]" ("," groups of three), "P[n]", "X[n]" (integers),
// "G[n]"/"R"/empty (shortest round-trip text; exponent form "1E+15" outside the usual range).
// Custom formats: "0" and "#" digit placeholders, "." and "," (grouping), "%", quoted literals.
// Fixed-point rounding is half away from zero on the exact binary value, so 0.25 with "F1" gives "0.3" while
// 0.15 (just below 0.15) gives "0.1". A malformed format is a FormatException.

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

std::string FormatInt(int64_t value, std::string_view format = {});
std::string FormatUInt(uint64_t value, std::string_view format = {});
std::string FormatDouble(double value, std::string_view format = {});
// As FormatDouble, but the shortest text is the shortest that round-trips a float.
std::string FormatFloat(float value, std::string_view format = {});

// Rounds to a number of decimals: half to even (the default) or half away from zero,
// decided on the exact binary value.
double RoundHalfEven(double value, int32_t decimals = 0);
double RoundHalfAwayFromZero(double value, int32_t decimals = 0);

}  // namespace base
