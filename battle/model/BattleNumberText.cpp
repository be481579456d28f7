/*
 * Writes and reads the battle log's numbers without consulting a culture. FormatSingle takes
 * rounded digits and an exponent from a scientific rendering and lays them out itself; ParseSingle
 * checks the grammar by hand and leaves the conversion to from_chars. ParseSingle accepts what
 * FormatSingle writes, but seven digits do not always restore the same float: 16777216 is written
 * as 1.677722E+07 and read back as 16777220.
 */
#include "battle/model/BattleNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/Exceptions.h"
#include "base/NumberParse.h"

namespace BattleNumberText {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's text. Text of blanks alone becomes empty, which
// ParseSingle rejects for having no digit.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string FormatInt(int32_t value) { return std::to_string(value); }

int32_t ParseInt(std::string_view text) { return base::ParseInt32(text); }

std::string FormatSingle(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also lands here and loses its sign, though ParseSingle keeps the sign of "-0".
    if (value == 0) return "0";

    // Seven significant digits, correctly rounded from the exact binary value.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    std::string_view text(buffer);
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::string digits;
    digits += text[0];
    digits += text.substr(2, 6);
    // The exponent is read after rounding, so a carry into a new leading digit is already counted
    // in it.
    const int exponent = std::atoi(std::string(text.substr(text.find('e') + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string result = negative ? "-" : "";
    // For example, 12345678 gives digits 1234568 and exponent 7, hence "1.234568E+07".
    if (exponent < -4 || exponent > 6) {
        result += digits[0];
        if (digits.size() > 1) result += "." + digits.substr(1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return result + exponentText;
    }
    if (exponent < 0) {
        // 0.00012 has digits 12 and exponent -4: three zeros follow the point, giving "0.00012".
        result += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
        // All digits lie before the point, so zeros fill up the places: 1500000 has digits 15 and
        // exponent 6 and gets five zeros.
        result += digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        // 1234.5 has digits 12345 and exponent 3, so the point goes after the fourth digit.
        result += digits.substr(0, static_cast<size_t>(exponent) + 1) + "." + digits.substr(exponent + 1);
    }
    return result;
}

float ParseSingle(std::string_view text) {
    const std::string_view body = Trim(text);
    if (body == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (body == "Infinity") return std::numeric_limits<float>::infinity();
    if (body == "-Infinity") return -std::numeric_limits<float>::infinity();

    // Validate the grammar ourselves: from_chars alone would accept forms the log never holds (hex, "inf").
    size_t i = 0;
    bool negative = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
    const size_t numberStart = i;
    int integerDigits = 0;  // significant digits before the point
    int leadingFractionZeros = 0;
    bool anyDigit = false, anyNonZero = false;
    for (; i < body.size() && IsDigit(body[i]); ++i) {
        anyDigit = true;
        if (body[i] != '0') anyNonZero = true;
        if (anyNonZero) ++integerDigits;
    }
    if (i < body.size() && body[i] == '.') {
        for (++i; i < body.size() && IsDigit(body[i]); ++i) {
            anyDigit = true;
            if (body[i] != '0') anyNonZero = true;
            // Counts only while no nonzero digit has been seen, so it stays 0 when the integer
            // part has one.
            if (!anyNonZero) ++leadingFractionZeros;
        }
    }
    if (!anyDigit) throw FormatException();
    int64_t exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) exponentNegative = body[i++] == '-';
        if (i >= body.size() || !IsDigit(body[i])) throw FormatException();
        for (; i < body.size() && IsDigit(body[i]); ++i) {
            // Accumulation stops once the value reaches a billion, which keeps it within int64_t,
            // while the loop still consumes the remaining digits.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (body[i] - '0');
        }
        if (exponentNegative) exponent = -exponent;
    }
    if (i != body.size()) throw FormatException();
    if (!anyNonZero) return negative ? -0.0f : 0.0f;

    // The sign is left out because from_chars does not accept a leading plus; it is applied to the
    // result instead.
    const std::string_view number = body.substr(numberStart);
    double parsed = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    bool overflow = false;
    if (error == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the decimal magnitude of the text.
        const int64_t magnitude = integerDigits > 0 ? integerDigits + exponent : exponent - leadingFractionZeros;
        if (magnitude <= 0) return negative ? -0.0f : 0.0f;
        overflow = true;
    } else if (error != std::errc() || end != number.data() + number.size()) {
        throw FormatException();
    }
    // The text is read as a double and narrowed, refusing what narrows to infinity.
    // 0x1.ffffffp127 is the first double that rounds to infinity as a float.
    if (overflow || parsed >= 0x1.ffffffp127) {
        throw OverflowException("Value was either too large or too small for a Single.");
    }
    const float result = static_cast<float>(parsed);
    return negative ? -result : result;
}

}  // namespace BattleNumberText
