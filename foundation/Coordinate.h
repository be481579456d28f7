#pragma once
// The column (X) and row (Y) of a cell of the 7 by 5 pawn board.

#include <cstdint>

struct Coordinate {
    static constexpr int32_t kColumns = 7;

    int32_t X = 0;
    int32_t Y = 0;

    constexpr Coordinate() = default;
    constexpr Coordinate(int32_t x, int32_t y) : X(x), Y(y) {}
    // The cell of a board index (0 to 34): columns run fastest.
    static constexpr Coordinate FromIndex(int32_t index) { return {index % kColumns, index / kColumns}; }
    constexpr int32_t ToIndex() const { return Y * kColumns + X; }

    friend constexpr bool operator==(const Coordinate&, const Coordinate&) = default;
};
