#pragma once
// Per-enumeration name tables in declaration order, for the lookups by name that tables and logs make.
// An enumeration opts in by specialising EnumNames:
//
//   template <> struct EnumNames<Colour> {
//       static constexpr std::array<std::pair<Colour, std::string_view>, 2> Items{{{Colour::Red, "Red"}, ...}};
//   };

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/NumberParse.h"

template <typename E>
struct EnumNames;

namespace base {

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::Items;
};

// Case-insensitive comparison under invariant rules for the ASCII letters that member names use.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The member's declared name; empty for a value that names no member.
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& [member, name] : EnumNames<E>::Items)
        if (member == value) return name;
    return {};
}

// The member's name, or its number as text when it names none.
template <NamedEnum E>
std::string EnumToString(E value) {
    std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
}

// The enumeration parse: surrounding blanks are ignored, a member name (exact case, or any case when
// ignoreCase) or an integer text is accepted; anything else gives none.
template <NamedEnum E>
std::optional<E> TryParseEnum(std::string_view text, bool ignoreCase = false) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    for (const auto& [member, name] : EnumNames<E>::Items)
        if (ignoreCase ? EqualsIgnoreCase(name, text) : name == text) return member;
    const char c = text.front();
    if ((c >= '0' && c <= '9') || c == '-' || c == '+') {
        if (auto number = TryParseInt64(text)) return static_cast<E>(*number);
    }
    return std::nullopt;
}

// The first member (in declaration order) whose name equals the text ignoring case, after every "_" has been
// removed from the text; names only, no numbers. A member whose own name holds "_" never matches.
template <NamedEnum E>
std::optional<E> FindEnumIgnoreCaseWithoutUnderscores(std::string_view text) {
    std::string stripped;
    for (char c : text)
        if (c != '_') stripped += c;
    for (const auto& [member, name] : EnumNames<E>::Items)
        if (EqualsIgnoreCase(name, stripped)) return member;
    return std::nullopt;
}

}  // namespace base
