#pragma once
// Plays the language loader for tests: empties the text table, then adds each source, enciphered as the
// shipped language files are, so the whole path through the cipher is exercised.

#include <initializer_list>
#include <string_view>

namespace testsupport {

void LoadLanguage(std::initializer_list<std::string_view> plainSources);

}  // namespace testsupport
