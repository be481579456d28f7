#pragma once
// Splitting and joining the pieces of log texts ('#' between commands, '@' between a name and parameters).

#include <string>
#include <string_view>
#include <vector>

namespace LogText {

// Every piece, empty ones included; a text without the separator is one piece.
std::vector<std::string_view> Split(std::string_view text, char separator);

}  // namespace LogText
