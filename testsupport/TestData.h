#pragma once
// Reading files that tests keep in the source tree, by a path relative to the repository root.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The repository root: $PAWNLINE_SOURCE_DIR when set (CTest sets it), else the folder the build was made from.
std::filesystem::path SourceDir();

// Whole file as text or bytes; throws std::runtime_error naming the path when it cannot be read.
std::string ReadTestFile(const std::filesystem::path& relative);
std::vector<uint8_t> ReadTestBytes(const std::filesystem::path& relative);

// Helpers for tests that write files of their own.
void WriteFile(const std::filesystem::path& path, const std::string& content);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace testsupport
