/*
 * Hashes std::string_view, std::string and C strings through the same std::hash<std::string_view>,
 * so equal text gives an equal hash whichever of the three a map or set is searched with.
 */
#pragma once
// Transparent string hashing, so string-keyed maps can be searched with a std::string_view.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    size_t operator()(const std::string& text) const noexcept { return std::hash<std::string_view>{}(text); }
    size_t operator()(const char* text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// Lookup without building a std::string needs both the hash and the comparison to be transparent;
// std::equal_to<> supplies the second half.
template <typename V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;
using StringSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;
