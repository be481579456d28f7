/*
 * Paths resolve against a root chosen at run time, and files are read and written whole in binary
 * mode, so line endings are not translated.
 */
#include "testsupport/TestData.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#ifndef PAWNLINE_SOURCE_ROOT
#define PAWNLINE_SOURCE_ROOT "."
#endif

namespace testsupport {

std::filesystem::path SourceDir() {
    // A variable set but empty counts as unset; the environment is read again on each call.
    if (const char* env = std::getenv("PAWNLINE_SOURCE_DIR"); env != nullptr && *env != '\0') return env;
    return PAWNLINE_SOURCE_ROOT;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read test file: " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    // Existing content is replaced; the parent folder must already exist, as the stream creates
    // none.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write test file: " + path.string());
    out << content;
}

// An absolute argument replaces the root.
std::string ReadTestFile(const std::filesystem::path& relative) { return ReadFile(SourceDir() / relative); }

std::vector<uint8_t> ReadTestBytes(const std::filesystem::path& relative) {
    std::string text = ReadTestFile(relative);
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace testsupport
