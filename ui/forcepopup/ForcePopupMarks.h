#pragma once
// The stored marks of the forced pop-ups in the device's settings, under the exact keys the rules and the
// pop-up screens share (keys that belong to one player carry its id in the key itself). Every write is saved at
// once. A mark that does not read as a number counts as missing: 0 for an integer, 0 for a time text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ForcePopupMarks {
public:
    // An integer mark; a missing mark, or one that does not read as an integer, gives `fallback`.
    static int32_t GetInt(std::string_view key, int32_t fallback = 0);
    // A text mark; `fallback` when missing or not a text.
    static std::string GetText(std::string_view key, std::string_view fallback = {});
    // A time kept as decimal text (or as an integer); 0 when missing or not a number.
    static int64_t GetTime(std::string_view key);
    static bool Has(std::string_view key);

    static void SetInt(std::string_view key, int32_t value);
    static void SetText(std::string_view key, std::string_view value);
    static void Delete(std::string_view key);

    // Decimal text as a 64-bit integer; none for anything else (an empty text, signs of other kinds, trailing
    // characters, a value out of range).
    static std::optional<int64_t> ParseInt64(std::string_view text);
};
