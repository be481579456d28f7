#pragma once
// Invariant integer parsing: surrounding blanks and one leading sign are accepted,
// digits only otherwise; a value out of range is an OverflowException, anything else malformed a
// FormatException. The Try forms fail quietly.

#include <cstdint>
#include <optional>
#include <string_view>

namespace base {

int32_t ParseInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);
std::optional<int32_t> TryParseInt32(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);

}  // namespace base
