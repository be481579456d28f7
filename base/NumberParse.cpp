/*
 * Reads decimal integers from text through one template that reports success, bad format or
 * overflow. The throwing functions turn that result into exceptions and the Try functions into an
 * empty optional, so both accept exactly the same text.
 */
#include "base/NumberParse.h"

#include <limits>

#include "base/Exceptions.h"

namespace base {

namespace {

enum class ParseResult { Ok, Format, Overflow };

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Parses into the magnitude with the sign applied; T is int32_t or int64_t.
template <typename T>
ParseResult Parse(std::string_view text, T& out) {
    size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    // Trailing blanks and trailing NUL characters are accepted.
    while (n > i && (IsBlank(text[n - 1]) || text[n - 1] == '\0')) --n;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Empty text, blanks alone and a lone sign end here.
    if (i >= n) return ParseResult::Format;
    using U = std::make_unsigned_t<T>;
    // The negative side reaches one further: 2147483648 is allowed after a minus for int32_t.
    const U limit = negative ? U(std::numeric_limits<T>::max()) + 1 : U(std::numeric_limits<T>::max());
    U value = 0;
    bool overflow = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return ParseResult::Format;
        U digit = U(c - '0');
        // Tests before multiplying, so value never wraps. For int32_t, 214748364 followed by 7
        // fits and by 8 does not. After an overflow the scan goes on, so a later bad character
        // still makes the result Format.
        if (!overflow && (value > (limit - digit) / 10)) overflow = true;
        if (!overflow) value = value * 10 + digit;
    }
    if (overflow) return ParseResult::Overflow;
    // Written only on success. Subtracting in unsigned arithmetic also yields the minimum value.
    out = negative ? static_cast<T>(U(0) - value) : static_cast<T>(value);
    return ParseResult::Ok;
}

template <typename T>
T ParseOrThrow(std::string_view text, const char* typeName) {
    T value{};
    switch (Parse(text, value)) {
        case ParseResult::Ok: return value;
        case ParseResult::Overflow:
            throw OverflowException(std::string("Value was either too large or too small for an ") + typeName + ".");
        case ParseResult::Format: break;
    }
    throw FormatException();
}

}  // namespace

int32_t ParseInt32(std::string_view text) { return ParseOrThrow<int32_t>(text, "Int32"); }
int64_t ParseInt64(std::string_view text) { return ParseOrThrow<int64_t>(text, "Int64"); }

std::optional<int32_t> TryParseInt32(std::string_view text) {
    int32_t v;
    return Parse(text, v) == ParseResult::Ok ? std::optional<int32_t>(v) : std::nullopt;
}
std::optional<int64_t> TryParseInt64(std::string_view text) {
    int64_t v;
    return Parse(text, v) == ParseResult::Ok ? std::optional<int64_t>(v) : std::nullopt;
}

}  // namespace base
