/*
 * Turns a formula text into a list of coefficients and weighs four stats with them. The
 * constructor cuts the text at its variable markers and parses each piece; GetPower then uses the
 * numbers purely by position, so the formula has to name its terms in the fixed order attack,
 * defence, health, skill level, constant.
 */
#include "gamedata/settings/PowerItem.h"

#include <charconv>
#include <cmath>
#include <string>

#include "base/Conversions.h"
#include "base/Exceptions.h"

namespace {

// A decimal number with an optional leading sign; the whole piece must be the number.
double ParseCoefficient(std::string_view piece) {
    std::string_view digits = piece;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    double value = 0;
    // from_chars takes a leading minus but no plus, which is why the sign was removed first. The
    // later test of the front character rejects a second sign, so "+-3" fails instead of giving
    // -3.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || digits.front() == '+' ||
        digits.front() == '-')
        throw FormatException("The input string '" + std::string(piece) + "' was not in a correct format.");
    return negative ? -value : value;
}

}  // namespace

PowerItem::PowerItem(std::string_view formula) {
    std::string text(formula);
    // "1*attack+2*defence+3*health+4*skill_level+5" becomes "1#+2#+3#+4#+5", and the pieces "1",
    // "+2", "+3", "+4", "+5" give 1 to 5.
    for (std::string_view marker : {"*attack", "*defence", "*health", "*skill_level"}) {
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
            text.replace(at, marker.size(), "#");
    }
    size_t start = 0;
    while (true) {
        size_t end = text.find('#', start);
        std::string_view piece = std::string_view(text).substr(start, end == std::string::npos ? end : end - start);
        // An empty piece, such as the one after a final marker, counts as 0 and still takes its
        // position.
        _numbers.push_back(piece.empty() ? 0.0 : ParseCoefficient(piece));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

int32_t PowerItem::GetPower(int32_t attack, int32_t defence, int32_t health, int32_t skillLevel) const {
    // Positions past the end of the list count as 0, so an object without coefficients yields 0.
    auto c = [&](size_t i) { return i < _numbers.size() ? _numbers[i] : 0.0; };
    double sum = c(0) * static_cast<double>(attack) + c(1) * static_cast<double>(defence);
    sum = sum + c(2) * static_cast<double>(health);
    sum = sum + c(3) * static_cast<double>(skillLevel);
    sum = sum + c(4);
    // The sum is rounded up before conversion, so 10.2 gives 11.
    return base::ToInt32(std::ceil(sum));
}
