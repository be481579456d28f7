#pragma once
// Base of the refill generators that draw each new pawn's colour from cumulative chances.

#include <optional>
#include <span>
#include <vector>

#include "battle/model/board/IPawnGenerator.h"
#include "battle/model/board/PawnMoveList.h"

class PawnConditions;
class PawnsData;

class ProbabilityPawnGenerator : public IPawnGenerator {
public:
    // The chances to draw with; nothing means the board's own.
    virtual std::optional<std::span<const int32_t>> ColorChanceArray() const = 0;
    // One new normal pawn per empty cell, in cell order, one colour draw each.
    std::optional<PawnElementInfoList> GeneratedPawns(PawnsData& board) override;

    // Rule candidates of a refill: the positions in the list of new pawns whose colour passes the rule's
    // colour condition. The rules then read each position as a board cell counted from cell 0.
    static std::vector<int32_t> ProcessPawnIndexList(const PawnElementInfoList& newPawns,
                                                     const PawnConditions& conditions);

protected:
    // The refill's pawn change rules (moment PawnFill) over the refill's candidates.
    static void ApplyFillRules(PawnsData& board, const PawnElementInfoList& newPawns);
    // The same rules over new pawns known by their cells (a refill's pawns stay in their cells meanwhile).
    static void ApplyFillRules(PawnsData& board, const PawnMoveList& newCells);
    // GeneratedPawns' fill, then the refill's rules, listing only the new pawns' cells.
    void RefillWithRules(PawnsData& board);
    // The same drawing from the given chances.
    static void RefillWithRules(PawnsData& board, std::span<const int32_t> chances);
};
