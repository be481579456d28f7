#pragma once
// White-space tests on UTF-8 text with the blanks the rich-text helpers use: ASCII blanks, NEL and the
// Unicode space separators.

#include <string_view>

namespace Foundation {
// The text holds nothing but white space; true for "".
bool IsWhiteSpaceOnly(std::string_view text);
}  // namespace Foundation
