#include "battle/model/board/ProbabilityPawnGenerator.h"

#include "battle/model/board/PawnsData.h"
#include "gamedata/board/PawnConditions.h"

std::optional<PawnElementInfoList> ProbabilityPawnGenerator::GeneratedPawns(PawnsData& board) {
    const std::optional<std::span<const int32_t>> chances = ColorChanceArray();
    std::optional<PawnElementInfoList> newPawns(std::in_place);
    board.FillEmptyCells(chances ? *chances : board.ColorChanceArray(), *newPawns);
    return newPawns;
}

std::vector<int32_t> ProbabilityPawnGenerator::ProcessPawnIndexList(const PawnElementInfoList& newPawns,
                                                                    const PawnConditions& conditions) {
    std::vector<int32_t> positions;
    for (size_t p = 0; p < newPawns.size(); ++p) {
        if (conditions.Check(newPawns[p].PawnElement->ElementEnum) == 0) positions.push_back(static_cast<int32_t>(p));
    }
    return positions;
}

void ProbabilityPawnGenerator::ApplyFillRules(PawnsData& board, const PawnElementInfoList& newPawns) {
    if (!board.PawnChangeRules) return;  // no rules: nothing to select or draw
    board.ProcessPawnChangeRules(
        [&newPawns](const PawnsData&, const PawnConditions& conditions) {
            return ProcessPawnIndexList(newPawns, conditions);
        },
        GdsEnumBattleStatus::PawnFill);
}

void ProbabilityPawnGenerator::ApplyFillRules(PawnsData& board, const PawnMoveList& newCells) {
    if (!board.PawnChangeRules) return;
    board.ProcessPawnChangeRules(
        [&newCells](const PawnsData& b, const PawnConditions& conditions) {
            std::vector<int32_t> positions;
            for (size_t p = 0; p < newCells.size(); ++p) {
                if (conditions.Check(b.GetBattleElement(newCells[p])->ElementEnum) == 0)
                    positions.push_back(static_cast<int32_t>(p));
            }
            return positions;
        },
        GdsEnumBattleStatus::PawnFill);
}

void ProbabilityPawnGenerator::RefillWithRules(PawnsData& board) {
    const std::optional<std::span<const int32_t>> chances = ColorChanceArray();
    PawnMoveList cells;
    board.FillEmptyCells(chances ? *chances : board.ColorChanceArray(), cells);
    ApplyFillRules(board, cells);
}
