#pragma once
// Standard Base64 with padding, as the text cipher and the configuration request write it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::string ToBase64(const std::vector<uint8_t>& bytes);
// Blanks between groups are allowed; anything else that is not whole padded groups of four is a
// FormatException.
std::vector<uint8_t> FromBase64(std::string_view text);
