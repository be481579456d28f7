#include "battle/model/board/ProbabilityPawnGenerator.h"

#include "battle/model/board/PawnsData.h"
#include "gamedata/board/PawnConditions.h"

namespace {

// The positions among count new pawns whose colour, read by colourAt(p) when asked, passes the conditions.
template <typename ColourAt>
std::vector<int32_t> PassingPositions(size_t count, const PawnConditions& conditions, const ColourAt& colourAt) {
    std::vector<int32_t> positions;
    for (size_t p = 0; p < count; ++p) {
        if (conditions.Check(colourAt(p)) == 0) positions.push_back(static_cast<int32_t>(p));
    }
    return positions;
}

// No rules, or none listed: a refill has nothing to select or draw.
bool WithoutRules(const PawnsData& board) { return !board.PawnChangeRules || board.PawnChangeRules->empty(); }

// The refill's rules over count new pawns; colourAt(board, p) reads the p-th new pawn's colour as it stands
// when a rule selects its candidates (an earlier rule may have changed it).
template <typename ColourAt>
void ApplyRules(PawnsData& board, size_t count, const ColourAt& colourAt) {
    if (WithoutRules(board)) return;
    board.ProcessPawnChangeRules(
        [count, &colourAt](const PawnsData& b, const PawnConditions& conditions) {
            return PassingPositions(count, conditions, [&b, &colourAt](size_t p) { return colourAt(b, p); });
        },
        GdsEnumBattleStatus::PawnFill);
}

}  // namespace

std::optional<PawnElementInfoList> ProbabilityPawnGenerator::GeneratedPawns(PawnsData& board) {
    const std::optional<std::span<const int32_t>> chances = ColorChanceArray();
    std::optional<PawnElementInfoList> newPawns(std::in_place);
    board.FillEmptyCells(chances ? *chances : board.ColorChanceArray(), *newPawns);
    return newPawns;
}

std::vector<int32_t> ProbabilityPawnGenerator::ProcessPawnIndexList(const PawnElementInfoList& newPawns,
                                                                    const PawnConditions& conditions) {
    return PassingPositions(newPawns.size(), conditions,
                            [&newPawns](size_t p) -> ElementEnum { return newPawns[p].PawnElement->ElementEnum; });
}

void ProbabilityPawnGenerator::ApplyFillRules(PawnsData& board, const PawnElementInfoList& newPawns) {
    ApplyRules(board, newPawns.size(),
               [&newPawns](const PawnsData&, size_t p) -> ElementEnum { return newPawns[p].PawnElement->ElementEnum; });
}

void ProbabilityPawnGenerator::ApplyFillRules(PawnsData& board, const PawnMoveList& newCells) {
    ApplyRules(board, newCells.size(), [&newCells](const PawnsData& b, size_t p) -> ElementEnum {
        return b.GetBattleElement(newCells[p])->ElementEnum;
    });
}

void ProbabilityPawnGenerator::RefillWithRules(PawnsData& board) {
    const std::optional<std::span<const int32_t>> chances = ColorChanceArray();
    RefillWithRules(board, chances ? *chances : board.ColorChanceArray());
}

void ProbabilityPawnGenerator::RefillWithRules(PawnsData& board, std::span<const int32_t> from) {
    // Without rules nobody reads the new pawns' cells.
    if (WithoutRules(board)) {
        board.FillEmptyCells(from);
        return;
    }
    PawnMoveList cells;
    board.FillEmptyCells(from, cells);
    ApplyFillRules(board, cells);
}
