#include "battle/model/board/ProbabilityPawnGenerator.h"

#include <array>

#include "battle/model/board/PawnsData.h"
#include "gamedata/board/PawnConditions.h"

std::optional<std::vector<PawnElementInfo>> ProbabilityPawnGenerator::GeneratedPawns(PawnsData& board) {
    const std::optional<std::span<const int32_t>> chances = ColorChanceArray();
    std::array<int8_t, PawnsData::ElementCount> empty;
    size_t count = 0;
    // Every cell is written and the count moves on at the empty ones: no branch on the pattern of gaps.
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
        empty[count] = static_cast<int8_t>(i);
        count += static_cast<size_t>(board.GetBattleElement(i) == nullptr);
    }
    std::vector<PawnElementInfo> newPawns;
    newPawns.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        const Coordinate cell = PawnsData::GetCoordinateFromIndex(empty[k]);
        newPawns.push_back({cell.X, cell.Y, board.GenerateElement(chances)});
        board.SetBattleElement(empty[k], newPawns.back().PawnElement);
    }
    return newPawns;
}

std::vector<int32_t> ProbabilityPawnGenerator::ProcessPawnIndexList(const std::vector<PawnElementInfo>& newPawns,
                                                                    const PawnConditions& conditions) {
    std::vector<int32_t> positions;
    for (size_t p = 0; p < newPawns.size(); ++p) {
        if (conditions.Check(newPawns[p].PawnElement->ElementEnum) == 0) positions.push_back(static_cast<int32_t>(p));
    }
    return positions;
}

void ProbabilityPawnGenerator::ApplyFillRules(PawnsData& board, const std::vector<PawnElementInfo>& newPawns) {
    if (!board.PawnChangeRules) return;  // no rules: nothing to select or draw
    board.ProcessPawnChangeRules(
        [&newPawns](const PawnsData&, const PawnConditions& conditions) {
            return ProcessPawnIndexList(newPawns, conditions);
        },
        GdsEnumBattleStatus::PawnFill);
}
