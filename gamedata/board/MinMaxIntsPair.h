#pragma once
// A lower and an upper bound.

#include <cstdint>

class MinMaxIntsPair {
public:
    MinMaxIntsPair() = default;
    MinMaxIntsPair(int32_t min, int32_t max) : Min(min), Max(max) {}

    int32_t Min = 0;  // key 0
    int32_t Max = 0;  // key 1
};
