#pragma once
// The sort methods and colour filters of the roster lists. Their numbers are stored on the device (the
// chosen sort method of each list), so they never change.

#include <cstdint>

enum class HeroOrTroopSortMethod : int32_t {
    None = 0,     // no sorting
    Power = 1,    // highest power first
    Element = 2,  // lowest element number first
    Ascend = 3,   // highest ascension first
    Star = 4,     // highest star first
    Realm = 5,    // realm order
    Normal = 6,   // no sorting
    Usage = 7,    // heroes in teams first
};

enum class HeroFilterColorType : int32_t { All = 0, Red = 1, Yellow = 2, Blue = 3, Purple = 4, Green = 5 };

enum class TroopSortEnum : int32_t { None = 0, Power = 1, Element = 2 };
