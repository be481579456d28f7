#pragma once
// What the two initial-board generators share: the colour counts they lay out, the shuffles until the board
// has no line and a move, the board-wide rules of the first board and the start over when a rule spoilt it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/model/board/IPawnGenerator.h"

class PawnConditions;
class PawnsData;

class AbstractInitPawnGenerator : public IPawnGenerator {
public:
    // Rule candidates on the first board: every cell, in order, whose pawn's colour passes the condition.
    static std::vector<int32_t> ProcessPawnIndexList(const PawnsData& board, const PawnConditions& conditions);

    // Attempts before a layout that cannot become playable is reported, rather than repeating for ever.
    static constexpr int kMaxShuffles = 10000;
    static constexpr int kMaxLayouts = 100;

protected:
    // Fills the cells from 0 with count[c] new normal pawns of colour c + 1, colour by colour, until the
    // board is full; counts beyond 35 cells are dropped. The board then has 35 pawns when the counts allow.
    static void LayOut(PawnsData& board, const std::array<int32_t, 5>& counts);
    // Lays out, shuffles until there is no line and a move, applies the GateInit rules, and starts over
    // with the same counts while a rule left a line or no move.
    void LayOutUntilPlayable(PawnsData& board) const;
    // The settings that decided the counts, for errors.
    virtual std::string DescribeSettings(const PawnsData& board) const;

    std::array<int32_t, 5> _elementNumberArray{};
};
