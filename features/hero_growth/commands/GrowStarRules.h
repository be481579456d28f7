#pragma once
// The star-growth rules the growth commands share: the player level that opens star growth and decomposition,
// and the step after a grow-star value on the fixed progression.

#include <cstdint>

class UserData;

class GrowStarRules {
public:
    // The player's level reaches the first unlock cost of the grow-star record; a design without that record
    // keeps star growth and decomposition closed.
    static bool Unlocked(const UserData& user);
    // The entry after the value's first occurrence in the progression; 0 for a value not in it or its last.
    static int32_t Successor(int32_t growStar);
};
