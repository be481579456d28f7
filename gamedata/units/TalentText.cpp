/*
 * Reads a talent text by position: Level stops at the first unset layer, while Digit checks one
 * position and converts it.
 */
#include "gamedata/units/TalentText.h"

#include "base/Exceptions.h"

namespace talent_text {

int32_t Level(std::string_view talent) {
    int32_t level = 0;
    for (char c : talent) {
        // For "012" the loop stops at the '2' and gives 2.
        if (c == '0' + static_cast<int32_t>(HeroTalentItemSettingEnum::NotSet)) break;
        ++level;
    }
    return level;
}

int32_t Digit(std::string_view talent, int32_t layer) {
    if (layer < 0 || static_cast<size_t>(layer) >= talent.size()) throw IndexOutOfRangeException();
    char c = talent[static_cast<size_t>(layer)];
    if (c < '0' || c > '9') throw FormatException();
    return c - '0';
}

}  // namespace talent_text
