#include "battle/model/board/FillPawnGenerator.h"

std::optional<PawnElementInfoList> FillPawnGenerator::GeneratedPawns(PawnsData& board) {
    auto newPawns = ProbabilityPawnGenerator::GeneratedPawns(board);
    ApplyFillRules(board, *newPawns);
    return newPawns;
}
