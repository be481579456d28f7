/*
 * Turns integers and floating values into text from a format string, and rounds doubles, by
 * working on strings of decimal digits. A format is first tried as one letter with an optional
 * precision; anything that does not fit that shape is read as a custom pattern. Helpers produce a
 * sign, the digits and the position of the point, and writers then add grouping, padding or an
 * exponent. Standard fixed formats round the exact binary value while custom patterns round a
 * value already cut to 15 or 7 digits, so the two can differ on the same number.
 */
#include "base/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "base/Exceptions.h"

namespace base {

namespace {

// A non-negative decimal number: digits with the decimal point after `intDigits` of them.
struct Decimal {
    // Kept apart from the digits, so a value that rounds to zero can still carry a minus sign; the
    // custom writer drops it, WriteFixed does not.
    bool negative = false;
    std::string digits;  // no leading zeros except a lone "0" integer part
    int intDigits = 0;   // digits before the point (may exceed digits.size() only for integers: never here)
};

// Being noreturn lets the switch defaults that call it end functions returning a string without a
// return statement.
[[noreturn]] void BadFormat() { throw FormatException("Format specifier was invalid."); }

// Rounds a non-negative decimal (integer digits, fraction digits) to `decimals` fraction digits: half away
// from zero, or half to even.
Decimal RoundDecimal(bool negative, std::string intPart, std::string frac, int decimals, bool halfEven) {
    // Pads the fraction so that a digit after the last kept one exists; the read of frac[decimals]
    // below relies on it.
    if (frac.size() < static_cast<size_t>(decimals) + 1)
        frac.append(static_cast<size_t>(decimals) + 1 - frac.size(), '0');
    std::string kept = intPart + frac.substr(0, static_cast<size_t>(decimals));
    bool roundUp = false;
    const char next = frac[static_cast<size_t>(decimals)];
    if (next > '5') {
        roundUp = true;
    } else if (next == '5') {
        if (!halfEven) {
            roundUp = true;
        } else {
            // Half to even needs to know whether the value is a true tie. 2.5 to 0 decimals keeps
            // "2" because 2 is even, 3.5 becomes "4", and 2.51 goes up because a non-zero digit
            // follows the 5.
            bool rest = frac.find_first_not_of('0', static_cast<size_t>(decimals) + 1) != std::string::npos;
            roundUp = rest || ((kept.back() - '0') % 2 == 1);
        }
    }
    if (roundUp) {
        // Carries through trailing nines: 1.99 to one decimal has "19" kept, the 9 turns to 0 and
        // the 1 becomes 2, giving 2.0.
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
        // All kept digits were nines. 9.99 to one decimal turns "99" into "100", and intPart is
        // widened by a filler digit, as only its length is used below, so the point falls after
        // "10".
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            intPart.insert(intPart.begin(), '0');
        } else {
            ++kept[static_cast<size_t>(i)];
        }
    }
    Decimal d;
    d.negative = negative;
    d.intDigits = static_cast<int>(intPart.size());
    d.digits = kept;
    // Strip leading zeros of the integer part, keeping one.
    while (d.intDigits > 1 && d.digits[0] == '0') {
        d.digits.erase(d.digits.begin());
        --d.intDigits;
    }
    return d;
}

// Exact fixed-point digits of |value| with `decimals` decimals, rounded half away from zero (or half to even).
// glibc prints exact binary expansions; 2*decimals+40 guard digits decide every tie of a double correctly.
Decimal FixedDigits(double value, int decimals, bool halfEven = false) {
    // Asks for far more decimals than are shown, so that snprintf's own rounding happens well past
    // the digit RoundDecimal decides on.
    const int precision = decimals + 2 * decimals + 40;
    // The 330 extra characters cover the up to 309 integer digits of the largest double, the point
    // and the terminator.
    std::vector<char> buf(static_cast<size_t>(precision) + 330);
    int n = std::snprintf(buf.data(), buf.size(), "%.*f", precision, std::fabs(value));
    std::string text(buf.data(), static_cast<size_t>(n));
    const size_t point = text.find('.');
    // The sign is taken from the sign bit, not from a comparison, so negative zero stays negative;
    // the digits come from fabs and hold no sign.
    return RoundDecimal(std::signbit(value), text.substr(0, point), text.substr(point + 1), decimals, halfEven);
}

// Leaves the point at the very end. Callers that want decimals append exactly that many zeros to
// digits and leave intDigits alone.
Decimal IntegerDigits(bool negative, uint64_t magnitude) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.intDigits = static_cast<int>(d.digits.size());
    return d;
}

std::string Group(std::string_view intPart) {
    std::string out;
    const size_t n = intPart.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before a digit when the number of digits still to write is a multiple of
        // three: "1234567" gets one at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567". The
        // i > 0 test prevents a leading comma.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += intPart[i];
    }
    return out;
}

// Writes a fixed-point decimal with `decimals` fraction digits (the digits hold exactly that many).
std::string WriteFixed(const Decimal& d, int decimals, bool grouped) {
    std::string intPart = d.digits.substr(0, static_cast<size_t>(d.intDigits));
    std::string out = d.negative ? "-" : "";
    out += grouped ? Group(intPart) : intPart;
    if (decimals > 0) out += '.' + d.digits.substr(static_cast<size_t>(d.intDigits));
    return out;
}

// Parses "Xnn": the letter and an optional precision of up to two digits (-1 when absent).
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    // An empty format acts as "G" without a precision. The result false is no error: it sends the
    // caller to the custom pattern, as for "0.00", or for "D100", which is longer than three
    // characters. Both outputs are meaningful only when the result is true.
    if (format.empty()) {
        letter = 'G';
        precision = -1;
        return true;
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    if (format.size() > 3) return false;
    precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9') return false;
            precision = precision * 10 + (format[i] - '0');
        }
    }
    letter = c;
    return true;
}

// Shortest round-trip digits of a finite non-zero value and its decimal exponent (value = 0.d1d2.. * 10^exp).
template <typename F>
void ShortestDigits(F value, std::string& digits, int& exponent) {
    // to_chars without a precision writes the fewest digits that read back as the same F, so the
    // template type matters: 0.1f gives "1" as a float but a long tail once widened to double.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), std::fabs(value), std::chars_format::scientific);
    std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = s.find('e');
    std::string_view mant = s.substr(0, e);
    int exp10 = 0;
    // from_chars rejects a leading plus, so it is stepped over; a minus is accepted and kept.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
    digits.clear();
    for (char ch : mant)
        if (ch != '.') digits += ch;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // The printed mantissa has one digit before the point, while this form has none, hence the
    // extra one: 1500 prints as "1.5e+03" and becomes digits "15" with exponent 4.
    exponent = exp10 + 1;
}

// Significant-digit rounding (half away from zero) of the exact value.
void SignificantDigits(double value, int count, std::string& digits, int& exponent) {
    // count must be at least 1. The hundred extra digits printed guarantee that all[count] exists
    // and keep snprintf's own rounding away from it.
    std::vector<char> buf(static_cast<size_t>(count) + 200);
    int n = std::snprintf(buf.data(), buf.size(), "%.*e", count + 100, std::fabs(value));
    std::string_view s(buf.data(), static_cast<size_t>(n));
    size_t e = s.find('e');
    int exp10 = std::atoi(std::string(s.substr(e + 1)).c_str());
    std::string all;
    for (char ch : s.substr(0, e))
        if (ch != '.') all += ch;
    std::string kept = all.substr(0, static_cast<size_t>(count));
    if (all[static_cast<size_t>(count)] >= '5') {
        int i = count - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
        // Carry out of the top digit: 99.99 to three digits keeps "999", which becomes "1000". The
        // last zero is dropped to stay at count digits and the exponent rises by one, so the
        // result is 100.
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exp10;
        } else {
            ++kept[static_cast<size_t>(i)];
        }
    }
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
    digits = kept;
    exponent = exp10 + 1;
}

// The general form: fixed notation unless the exponent is beyond the precision or below -4.
std::string WriteGeneral(bool negative, const std::string& digits, int exponent, int maxDigits, char expChar) {
    std::string out = negative ? "-" : "";
    // The exponent here is one above the printed one. With maxDigits 15, 1e14 has exponent 15 and
    // stays fixed, while 1e15 has 16 and becomes "1E+15". At the small end 0.0001 has -3 and stays
    // fixed, while 0.00001 has -4 and becomes "1E-05".
    if (exponent > maxDigits || exponent < -3) {
        out += digits[0];
        if (digits.size() > 1) out += '.' + digits.substr(1);
        int e = exponent - 1;
        out += expChar;
        out += e < 0 ? '-' : '+';
        std::string ed = std::to_string(e < 0 ? -e : e);
        // The exponent is written with at least two digits.
        if (ed.size() < 2) ed.insert(ed.begin(), '0');
        out += ed;
        return out;
    }
    // The three fixed cases: digits "5" with exponent -1 give "0.05", "15" with 4 is filled up to
    // "1500", and "15" with 1 is split into "1.5".
    if (exponent <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent), '0');
        out += digits;
    } else if (static_cast<size_t>(exponent) >= digits.size()) {
        out += digits;
        out.append(static_cast<size_t>(exponent) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<size_t>(exponent)) + '.' + digits.substr(static_cast<size_t>(exponent));
    }
    return out;
}

// Custom pattern: one section (text after an unquoted ';' is ignored), digit placeholders with an optional
// point, grouping commas inside the integer placeholders, '%' scaling and literal text around them.
struct CustomPattern {
    // Literal text before and after the placeholders, with quotes and backslashes already removed.
    std::string prefix, suffix;
    int intZeros = 0;    // '0' placeholders before the point, from the first '0'
    int fracZeros = 0;   // '0' placeholders after the point
    int fracHashes = 0;  // '#' placeholders after the last fraction '0'
    // One comma before the point turns on groups of three for the whole integer part, wherever it
    // stands among the placeholders.
    bool grouped = false;
    bool percent = false;
    // Without a '0' or '#' the pattern is plain text and the value is not written.
    bool hasPlaceholder = false;
};

// Reads the pattern in one pass through three stages: prefix, number, suffix. Once the number has
// ended it does not resume, so later placeholder characters are copied as text: "0 0" has one
// placeholder and the suffix " 0".
CustomPattern ParseCustom(std::string_view format) {
    CustomPattern p;
    bool inNumber = false, afterNumber = false, seenPoint = false, seenIntZero = false;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == ';') break;
        if (c == '\'' || c == '"') {
            size_t end = format.find(c, i + 1);
            // An opening quote without its partner is the one malformed pattern that throws here.
            if (end == std::string_view::npos) BadFormat();
            if (inNumber) afterNumber = true, inNumber = false;
            (afterNumber ? p.suffix : p.prefix) += format.substr(i + 1, end - i - 1);
            i = end;
            continue;
        }
        if (c == '\\' && i + 1 < format.size()) {
            if (inNumber) afterNumber = true, inNumber = false;
            (afterNumber ? p.suffix : p.prefix) += format[++i];
            continue;
        }
        // After the point a comma or a second point no longer belongs to the number; it ends the
        // number and goes into the suffix.
        const bool numberChar = c == '0' || c == '#' || (c == '.' && !seenPoint) || (c == ',' && !seenPoint);
        if (numberChar && !afterNumber) {
            inNumber = true;
            p.hasPlaceholder = p.hasPlaceholder || c == '0' || c == '#';
            if (c == '.') {
                seenPoint = true;
            } else if (c == ',') {
                p.grouped = true;
            } else if (!seenPoint) {
                if (c == '0') seenIntZero = true;
                // A '#' to the right of a '0' counts as a required digit too, so "0#" asks for two
                // and "#,##0" for one.
                if (seenIntZero) ++p.intZeros;
            } else if (c == '0') {
                // A '0' makes the '#' places before it required: in "0.0#0" the last '0' adds the
                // pending '#' and itself, giving three fixed decimals.
                p.fracZeros += p.fracHashes + 1;
                p.fracHashes = 0;
            } else {
                ++p.fracHashes;
            }
            continue;
        }
        if (inNumber) {
            inNumber = false;
            afterNumber = true;
        }
        // The sign is both a switch and text: it scales the value by 100 and is still copied to
        // where it stands.
        if (c == '%') p.percent = true;
        (afterNumber ? p.suffix : p.prefix) += c;
    }
    return p;
}

// Custom formats first take the value to 15 significant digits (7 for a float), and
// round those digits half away from zero.
Decimal CustomDigits(double value, bool isFloat, int decimals) {
    // The result has exactly `decimals` fraction digits. Because of the first cut, 2.675 with
    // "0.00" becomes 2.68, while "F2" sees the exact value just below 2.675 and gives 2.67.
    if (value == 0) return RoundDecimal(std::signbit(value), "0", "", decimals, false);
    std::string digits;
    int exponent;
    SignificantDigits(value, isFloat ? 7 : 15, digits, exponent);
    std::string intPart, frac;
    if (exponent <= 0) {
        intPart = "0";
        frac = std::string(static_cast<size_t>(-exponent), '0') + digits;
    } else if (static_cast<size_t>(exponent) >= digits.size()) {
        intPart = digits + std::string(static_cast<size_t>(exponent) - digits.size(), '0');
    } else {
        intPart = digits.substr(0, static_cast<size_t>(exponent));
        frac = digits.substr(static_cast<size_t>(exponent));
    }
    return RoundDecimal(std::signbit(value), intPart, frac, decimals, false);
}

// exactInt is read only when isInteger is set and the pattern has no percent; other values come
// from `value`, so floating callers pass an empty Decimal.
std::string FormatCustom(const Decimal& exactInt, double value, bool isInteger, bool isFloat, std::string_view format) {
    CustomPattern p = ParseCustom(format);
    if (!p.hasPlaceholder) return p.prefix + p.suffix;
    const int decimals = p.fracZeros + p.fracHashes;
    Decimal d;
    // Integers keep all their digits here; going through a double and 15 significant digits would
    // change large 64-bit values.
    if (isInteger && !p.percent) {
        d = exactInt;
        d.digits.append(static_cast<size_t>(decimals), '0');
    } else {
        d = CustomDigits(p.percent ? value * 100.0 : value, isFloat, decimals);
    }
    std::string intPart = d.digits.substr(0, static_cast<size_t>(d.intDigits));
    std::string frac = d.digits.substr(static_cast<size_t>(d.intDigits));
    while (frac.size() > static_cast<size_t>(p.fracZeros) && frac.back() == '0') frac.pop_back();
    // A lone zero is removed and then put back only if the pattern requires it: 0.5 gives ".5"
    // with "#.##" and "0.5" with "0.##".
    if (intPart == "0") intPart.clear();
    if (intPart.size() < static_cast<size_t>(p.intZeros))
        intPart.insert(0, static_cast<size_t>(p.intZeros) - intPart.size(), '0');
    // Tested after rounding, so -0.001 with "0.00" is written "0.00" without a minus.
    const bool zero =
        intPart.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
    std::string out = d.negative && !zero ? "-" : "";
    // The minus stands before the prefix, not next to the digits: -5 with "'x'0" gives "-x5".
    out += p.prefix;
    // Padding comes before grouping, so the filler zeros are grouped too: 5 with "0,000" gives
    // "0,005".
    out += p.grouped ? Group(intPart) : intPart;
    if (!frac.empty()) out += '.' + frac;
    out += p.suffix;
    return out;
}

// NaN and the infinities are answered before the format is looked at, so they ignore even an
// invalid one, and the digit helpers need finite input.
std::string FormatFloating(double value, std::string_view format, bool isFloat) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char letter;
    int precision;
    if (!ParseStandard(format, letter, precision)) return FormatCustom({}, value, false, isFloat, format);
    // Clearing bit 0x20 makes an ASCII letter upper case; ParseStandard has ensured that it is a
    // letter.
    const char upper = static_cast<char>(letter & ~0x20);
    switch (upper) {
        case 'F':
        case 'N': {
            int dec = precision < 0 ? 2 : precision;
            return WriteFixed(FixedDigits(value, dec), dec, upper == 'N');
        }
        case 'P': {
            int dec = precision < 0 ? 2 : precision;
            // Scales before rounding and always groups: 0.1234 with "P1" becomes "12.3 %".
            return WriteFixed(FixedDigits(value * 100.0, dec), dec, true) + " %";
        }
        case 'G':
        case 'R': {
            const bool negative = std::signbit(value);
            // Zero is handled here because ShortestDigits expects a non-zero value.
            if (value == 0) return negative ? "-0" : "0";
            std::string digits;
            int exponent;
            // "G0" acts like "G", and "R" ignores its precision; both use the shortest digits.
            if (precision <= 0 || upper == 'R') {
                if (isFloat)
                    ShortestDigits(static_cast<float>(value), digits, exponent);
                else
                    ShortestDigits(value, digits, exponent);
                // Raised to the digit count so that a long whole number is not forced into
                // exponent form: 1234567890123456 has 16 digits and stays fixed, whereas 1e16 has
                // one digit and does not.
                const int maxDigits = std::max<int>(static_cast<int>(digits.size()), isFloat ? 7 : 15);
                return WriteGeneral(negative, digits, exponent, maxDigits, letter == 'g' ? 'e' : 'E');
            }
            SignificantDigits(value, precision, digits, exponent);
            return WriteGeneral(negative, digits, exponent, precision, letter == 'g' ? 'e' : 'E');
        }
        default:
            BadFormat();
    }
}

}  // namespace

// Takes sign and magnitude apart so that one routine serves the whole signed and unsigned 64-bit
// ranges.
static std::string FormatInteger(bool negative, uint64_t magnitude, std::string_view format) {
    char letter;
    int precision;
    Decimal d = IntegerDigits(negative, magnitude);
    if (!ParseStandard(format, letter, precision)) {
        // This approximation matters only for patterns with a percent sign; the others use the
        // exact digits in d.
        double approx = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
        return FormatCustom(d, approx, true, false, format);
    }
    const char upper = static_cast<char>(letter & ~0x20);
    switch (upper) {
        case 'G':
        case 'D': {
            std::string digits = d.digits;
            // The precision counts digits without the sign: -42 with "D5" gives "-00042". "G"
            // ignores it.
            if (upper == 'D' && precision > 0 && digits.size() < static_cast<size_t>(precision))
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            return (negative ? "-" : "") + digits;
        }
        case 'F':
        case 'N': {
            int dec = precision < 0 ? 2 : precision;
            d.digits.append(static_cast<size_t>(dec), '0');
            return WriteFixed(d, dec, upper == 'N');
        }
        case 'P': {
            int dec = precision < 0 ? 2 : precision;
            // Multiplies by 100 by appending two digits, which stays exact and cannot overflow.
            d.digits += "00";
            d.intDigits += 2;
            d.digits.append(static_cast<size_t>(dec), '0');
            // Zero has become "000" by now, so surplus leading zeros are removed from the digits
            // and intDigits together; 0 with "P" then gives "0.00 %".
            std::string t = d.digits.substr(0, static_cast<size_t>(d.intDigits));
            while (t.size() > 1 && t[0] == '0') t.erase(t.begin()), d.digits.erase(d.digits.begin()), --d.intDigits;
            return WriteFixed(d, dec, true) + " %";
        }
        case 'X': {
            // Hexadecimal shows the two's-complement bits of the 64-bit value.
            uint64_t bits = negative ? ~magnitude + 1 : magnitude;
            static const char* lower = "0123456789abcdef";
            static const char* upperHex = "0123456789ABCDEF";
            const char* table = letter == 'x' ? lower : upperHex;
            std::string out;
            // A do loop, so that zero still yields one digit. Each turn puts the lowest four bits
            // in front.
            do {
                out.insert(out.begin(), table[bits & 0xF]);
                bits >>= 4;
            } while (bits != 0);
            if (precision > 0 && out.size() < static_cast<size_t>(precision))
                out.insert(0, static_cast<size_t>(precision) - out.size(), '0');
            return out;
        }
        default:
            BadFormat();
    }
}

std::string FormatInt(int64_t value, std::string_view format) {
    const bool negative = value < 0;
    // Negating as unsigned makes the lowest int64_t work: its magnitude, 2^63, does not fit the
    // signed type.
    const uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FormatInteger(negative, magnitude, format);
}

std::string FormatUInt(uint64_t value, std::string_view format) { return FormatInteger(false, value, format); }

std::string FormatDouble(double value, std::string_view format) { return FormatFloating(value, format, false); }

std::string FormatFloat(float value, std::string_view format) {
    return FormatFloating(static_cast<double>(value), format, true);
}

// Rounds in decimal text and reads the text back, so the result is the double nearest to the
// rounded decimal, without error from scaling by a power of ten. Non-finite values and decimals
// outside 0 to 15 return the value unchanged.
static double RoundTo(double value, int32_t decimals, bool halfEven) {
    if (!std::isfinite(value) || decimals < 0 || decimals > 15) return value;
    Decimal d = FixedDigits(value, decimals, halfEven);
    std::string text = d.negative ? "-" : "";
    text += d.digits.substr(0, static_cast<size_t>(d.intDigits));
    if (decimals > 0) text += '.' + d.digits.substr(static_cast<size_t>(d.intDigits));
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

double RoundHalfEven(double value, int32_t decimals) { return RoundTo(value, decimals, true); }
double RoundHalfAwayFromZero(double value, int32_t decimals) { return RoundTo(value, decimals, false); }

}  // namespace base
