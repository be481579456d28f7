#pragma once
// A cell of the 7 by 5 pawn board: column X and row Y.

#include <cstdint>

struct Coordinate {
    int32_t X = 0;
    int32_t Y = 0;

    Coordinate() = default;
    Coordinate(int32_t x, int32_t y) : X(x), Y(y) {}

    bool operator==(const Coordinate&) const = default;
};
