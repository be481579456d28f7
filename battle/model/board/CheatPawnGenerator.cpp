/*
 * Fills the empty cells of a board from per-column queues that the constructor cuts out of a board
 * record's first grids. Each new pawn takes the front entry of its column's queues, so what one
 * call consumes is gone for the next, and a copy of the generator continues from the same point.
 */
#include "battle/model/board/CheatPawnGenerator.h"
#include "battle/model/BattlePool.h"

#include "base/Exceptions.h"
#include "battle/model/board/PawnBoardRecords.h"
#include "battle/model/board/PawnsData.h"
#include "gamedata/board/GdsPawnBoard.h"

namespace {

// Grid entries x, x + 7, x + 14, ... go to column x.
template <typename T>
std::vector<std::deque<T>> Columns(const std::vector<T>& grid) {
    // All columns exist even for an empty grid, so GeneratedPawns can index them by x. With 7
    // columns, entry 8 becomes the second in column 1.
    std::vector<std::deque<T>> columns(PawnsData::Width);
    for (size_t i = 0; i < grid.size(); ++i) columns[i % PawnsData::Width].push_back(grid[i]);
    return columns;
}

}  // namespace

CheatPawnGenerator::CheatPawnGenerator(const std::string& boardKey) {
    const GdsPawnBoard& record = PawnBoardRecords::PawnBoard(boardKey);
    if (record.DefaultPawns.empty()) {
        throw InvalidOperationException("Pawn board \"" + boardKey + "\" has no colour grid to lay out.");
    }
    _elementEnumListList = Columns(record.DefaultPawns[0]);
    // Without a type grid the queues start empty and each pawn is Normal.
    _pawnTypeEnumListList =
        Columns(record.DefaultPawnTypes.empty() ? std::vector<GdsEnumPawnType>{} : record.DefaultPawnTypes[0]);
}

std::optional<PawnElementInfoList> CheatPawnGenerator::GeneratedPawns(PawnsData& board) {
    PawnElementInfoList newPawns;
    for (int32_t x = 0; x < PawnsData::Width; ++x) {
        auto& colors = _elementEnumListList[x];
        auto& types = _pawnTypeEnumListList[x];
        for (int32_t y = 0; y < PawnsData::Height; ++y) {
            const int32_t index = PawnsData::GetIndexFromCoordinate(x, y);
            // An occupied cell uses up no queue entry.
            if (board.GetBattleElement(index)) continue;
            ElementEnum color;
            if (!colors.empty()) {
                color = colors.front();
                colors.pop_front();
            } else {
                // Colours and types run out independently; the board is asked for a colour only
                // once the column's colours are used up.
                color = board.GetRandomElementColorEnum();
            }
            GdsEnumPawnType type = GdsEnumPawnType::Normal;
            if (!types.empty()) {
                type = types.front();
                types.pop_front();
            }
            auto pawn = MakePooled<PawnElement>(type, color, GdsEnumPawnStatus::Normal);
            // The board is given the pawn before the list takes it over by move, which empties the
            // local pointer.
            board.SetBattleElement(index, pawn);
            newPawns.push_back({x, y, std::move(pawn)});
        }
    }
    return newPawns;
}
