/*
 * Refills a board with its own colour chances and applies the fill rules to the new pawns.
 */
#include "battle/model/board/FillPawnGenerator.h"

#include "battle/model/board/PawnsData.h"

void FillPawnGenerator::Refill(PawnsData& board) { RefillWithRules(board, board.ColorChanceArray()); }

std::optional<PawnElementInfoList> FillPawnGenerator::GeneratedPawns(PawnsData& board) {
    auto newPawns = ProbabilityPawnGenerator::GeneratedPawns(board);
    ApplyFillRules(board, *newPawns);
    return newPawns;
}
