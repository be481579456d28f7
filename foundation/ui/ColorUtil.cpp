/*
 * Parses colour texts into engine colours. A text starting with "#" is read as hexadecimal digits,
 * and other text is looked up in a table of names. Both routes build four 8-bit channels, which
 * are then scaled to the range 0 to 1.
 */
#include "foundation/ui/ColorUtil.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The named colours of rich-text tags, as 8-bit red, green, blue and alpha.
struct NamedColor {
    // Must be lower case, because the lookup lowers the input and compares exactly.
    std::string_view name;
    std::array<int, 4> rgba;
};
constexpr NamedColor kNamed[] = {
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
};

engine::Color FromBytes(const std::array<int, 4>& rgba) {
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

}  // namespace

engine::Color ColorUtil::ParseHexToColor(std::string_view hexStr) {
    // A failed parse gives the same result as "#00000000"; callers that must tell them apart need
    // TryParseHtmlString.
    return TryParseHtmlString(hexStr).value_or(engine::Color{0, 0, 0, 0});
}

std::optional<engine::Color> ColorUtil::TryParseHtmlString(std::string_view hexStr) {
    if (hexStr.empty()) return std::nullopt;
    if (hexStr.front() != '#') {
        std::string lower(hexStr);
        // The cast to unsigned char matters because std::tolower is undefined for negative values
        // other than EOF, which non-ASCII bytes can be.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& named : kNamed) {
            if (named.name == lower) return FromBytes(named.rgba);
        }
        return std::nullopt;
    }
    std::string_view digits = hexStr.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Alpha starts at 255, so forms with 3 or 6 digits come out opaque.
    std::array<int, 4> rgba{0, 0, 0, 255};
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    for (size_t i = 0; i < channels; ++i) {
        if (shortForm) {
            auto d = HexDigit(digits[i]);
            if (!d) return std::nullopt;
            // Times 17 repeats the digit, as d * 16 + d: "#f80" gives 255, 136, 0, the same as
            // "#ff8800".
            rgba[i] = *d * 17;
        } else {
            auto hi = HexDigit(digits[2 * i]);
            auto lo = HexDigit(digits[2 * i + 1]);
            if (!hi || !lo) return std::nullopt;
            rgba[i] = *hi * 16 + *lo;
        }
    }
    return FromBytes(rgba);
}
