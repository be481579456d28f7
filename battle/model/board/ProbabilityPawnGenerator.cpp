#include "battle/model/board/ProbabilityPawnGenerator.h"

#include "battle/model/board/PawnsData.h"
#include "gamedata/board/PawnConditions.h"

std::optional<std::vector<PawnElementInfo>> ProbabilityPawnGenerator::GeneratedPawns(PawnsData& board) {
    const std::optional<std::span<const int32_t>> chances = ColorChanceArray();
    int32_t empty = 0;
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) empty += board.GetBattleElement(i) ? 0 : 1;
    std::vector<PawnElementInfo> newPawns;
    newPawns.reserve(static_cast<size_t>(empty));
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
        if (board.GetBattleElement(i)) continue;
        auto pawn = board.GenerateElement(chances);
        board.SetBattleElement(i, pawn);
        const Coordinate cell = PawnsData::GetCoordinateFromIndex(i);
        newPawns.push_back({cell.X, cell.Y, std::move(pawn)});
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
    board.ProcessPawnChangeRules(
        [&newPawns](const PawnsData&, const PawnConditions& conditions) {
            return ProcessPawnIndexList(newPawns, conditions);
        },
        GdsEnumBattleStatus::PawnFill);
}
