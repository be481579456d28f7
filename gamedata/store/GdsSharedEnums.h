/*
 * Fixes the numbers and the printable names of the element, realm and stage mode enumerations, and
 * declares the conversion from mode text to stage mode. Each enumeration has an EnumNames
 * specialization whose table pairs every enumerator with its own spelling, so a new enumerator
 * needs a row there as well. The names are capitalized, while the mode texts that StageModeToEnum
 * accepts are lower-case: "Hard" is a name here, but as a mode text it gives Easy.
 */
#pragma once
// Enumerations that records of several families share. Stored in binary records as their numbers.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/EnumNames.h"

// The numbers are what stored records hold, so renumbering an enumerator would change the meaning
// of existing data.
enum class ElementEnum : int32_t { None = 0, Yellow = 1, Purple = 2, Red = 3, Blue = 4, Green = 5 };

// Count is one past the last realm: realms run from 0 to 6, so an array of Count elements has a
// slot for each, RealmNone included.
enum class RealmEnum : int32_t { RealmNone = 0, Wei = 1, Shu = 2, Wu = 3, Qun = 4, Han = 5, Xian = 6, Count = 7 };

// Easy is 0, so a value-initialized mode equals the fallback of the text conversion.
enum class GdsEnumStageMode : int32_t { Easy = 0, Normal = 1, Hard = 2, Titan = 3 };

template <>
struct EnumNames<ElementEnum> {
    // The array size is written out and has to follow the enumeration: a surplus row does not
    // compile, while a missing one leaves a trailing pair of None and an empty name.
    static constexpr std::array<std::pair<ElementEnum, std::string_view>, 6> Items{{{ElementEnum::None, "None"},
                                                                                    {ElementEnum::Yellow, "Yellow"},
                                                                                    {ElementEnum::Purple, "Purple"},
                                                                                    {ElementEnum::Red, "Red"},
                                                                                    {ElementEnum::Blue, "Blue"},
                                                                                    {ElementEnum::Green, "Green"}}};
};

template <>
struct EnumNames<RealmEnum> {
    // Count has a row too, so code that walks this table meets it as a value beside the real
    // realms.
    static constexpr std::array<std::pair<RealmEnum, std::string_view>, 8> Items{{{RealmEnum::RealmNone, "RealmNone"},
                                                                                  {RealmEnum::Wei, "Wei"},
                                                                                  {RealmEnum::Shu, "Shu"},
                                                                                  {RealmEnum::Wu, "Wu"},
                                                                                  {RealmEnum::Qun, "Qun"},
                                                                                  {RealmEnum::Han, "Han"},
                                                                                  {RealmEnum::Xian, "Xian"},
                                                                                  {RealmEnum::Count, "Count"}}};
};

template <>
struct EnumNames<GdsEnumStageMode> {
    static constexpr std::array<std::pair<GdsEnumStageMode, std::string_view>, 4> Items{
        {{GdsEnumStageMode::Easy, "Easy"},
         {GdsEnumStageMode::Normal, "Normal"},
         {GdsEnumStageMode::Hard, "Hard"},
         {GdsEnumStageMode::Titan, "Titan"}}};
};

// The stage mode of a mode text: exact lower-case names; anything else (and no text) is Easy.
struct StageModeToEnum {
    // A string literal or char pointer selects this overload, the only one that accepts null; a
    // std::string or string_view selects the other.
    static GdsEnumStageMode StageModeToEnumFund(const char* stageModeStr);
    static GdsEnumStageMode StageModeToEnumFund(std::string_view stageModeStr);
};
