#include "battle/model/board/ProbabilityPawnGenerator.h"

#include <bit>

#include "battle/model/board/PawnsData.h"
#include "gamedata/board/PawnConditions.h"

std::optional<PawnElementInfoList> ProbabilityPawnGenerator::GeneratedPawns(PawnsData& board) {
    const std::optional<std::span<const int32_t>> chances = ColorChanceArray();
    uint64_t empty = board.EmptyCells();
    PawnElementInfoList newPawns;
    newPawns.reserve(static_cast<size_t>(std::popcount(empty)));
    for (; empty != 0; empty &= empty - 1) {
        const auto index = static_cast<int32_t>(std::countr_zero(empty));
        const Coordinate cell = PawnsData::GetCoordinateFromIndex(index);
        newPawns.push_back({cell.X, cell.Y, board.GenerateElement(chances)});
        board.SetBattleElement(index, newPawns.back().PawnElement);
    }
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
