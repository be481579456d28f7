#pragma once
// UTF-8 checks. Texts from files are decoded so that every maximal invalid
// subsequence becomes one U+FFFD replacement character.

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// Byte length of the well-formed sequence at pos, or 0 when the bytes there do not form one.
size_t Utf8SequenceLength(std::string_view text, size_t pos);
// Code points in the text: every byte that is not a continuation byte starts one.
size_t Utf8CodePointCount(std::string_view text);
bool IsValidUtf8(std::string_view text);
std::string ReplaceInvalidUtf8(std::string_view text);

}  // namespace base
