#pragma once
// The talent text of a hero or monster: one decimal digit per layer of its talent tree, layer 0 first
// ("0" the left point, "1" the right one, "2" not set).

#include <cstdint>
#include <string_view>

enum class HeroTalentItemSettingEnum : int32_t { LeftSet = 0, RightSet = 1, NotSet = 2 };

namespace talent_text {

// The number of leading layers that are set: counted until the first "2" or the end of the text.
int32_t Level(std::string_view talent);
// The digit of a layer; a character that is no digit is a FormatException, a layer outside the text an
// IndexOutOfRangeException.
int32_t Digit(std::string_view talent, int32_t layer);

}  // namespace talent_text
