/*
 * Builds a first board by laying out fixed colour counts, shuffling them until the board has no
 * line and at least one move, and then running the GateInit rules on it. Since a rule can change
 * pawns, the board is tested again afterwards, and a spoilt one is laid out afresh from the same
 * counts. Both loops are bounded and end in an exception that carries the settings.
 */
#include "battle/model/board/AbstractInitPawnGenerator.h"
#include "battle/model/BattlePool.h"

#include "base/Exceptions.h"
#include "battle/model/board/PawnsData.h"
#include "gamedata/board/PawnConditions.h"

namespace {

// Turns each value into text through the given function; an empty collection gives "[]".
std::string Join(const auto& values, const auto& text) {
    std::string joined;
    for (const auto& value : values) joined += (joined.empty() ? "" : ", ") + text(value);
    return "[" + joined + "]";
}

// The search for a move runs only on a board without a line.
bool Playable(const PawnsData& board) { return !board.CanBeEliminated() && board.HasPossibleCombines(); }

}  // namespace

// An empty cell is skipped, and a Check result of 0 means the pawn passes. The cells come out in
// ascending order.
std::vector<int32_t> AbstractInitPawnGenerator::ProcessPawnIndexList(const PawnsData& board,
                                                                     const PawnConditions& conditions) {
    std::vector<int32_t> cells;
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
        const auto& pawn = board.GetBattleElement(i);
        if (pawn && conditions.Check(pawn->ElementEnum) == 0) cells.push_back(i);
    }
    return cells;
}

// With counts of 8 for each colour, colours 1 to 4 take 32 cells and colour 5 gets the last 3. If
// the counts add up to less than the board, the remaining cells keep what they held.
void AbstractInitPawnGenerator::LayOut(PawnsData& board, const std::array<int32_t, 5>& counts) {
    int32_t cell = 0;
    for (int32_t c = 0; c < 5 && cell < PawnsData::ElementCount; ++c) {
        for (int32_t k = 0; k < counts[c] && cell < PawnsData::ElementCount; ++k) {
            board.SetBattleElement(cell++,
                                   MakePooled<PawnElement>(GdsEnumPawnType::Normal, static_cast<ElementEnum>(c + 1),
                                                           GdsEnumPawnStatus::Normal));
        }
    }
}

void AbstractInitPawnGenerator::LayOutUntilPlayable(PawnsData& board) const {
    for (int layout = 0; layout < kMaxLayouts; ++layout) {
        LayOut(board, _elementNumberArray);
        int shuffles = 0;
        do {
            // The count is tested before the shuffle, so exactly kMaxShuffles shuffles are tried
            // before the throw. Each new layout starts again from 0.
            if (shuffles++ == kMaxShuffles) {
                throw InvalidOperationException("The initial board found no layout without a line and with a move in " +
                                                std::to_string(kMaxShuffles) + " shuffles; " + DescribeSettings(board) +
                                                ".");
            }
            board.SimpleReArrange();
        } while (!Playable(board));
        board.ProcessPawnChangeRules(
            [](const PawnsData& b, const PawnConditions& c) { return ProcessPawnIndexList(b, c); },
            GdsEnumBattleStatus::GateInit);
        if (Playable(board)) return;
    }
    throw InvalidOperationException("The pawn change rules left a line or no move on " + std::to_string(kMaxLayouts) +
                                    " initial boards in a row; " + DescribeSettings(board) + ".");
}

std::string AbstractInitPawnGenerator::DescribeSettings(const PawnsData& board) const {
    const auto number = [](int32_t v) { return std::to_string(v); };
    std::string text = "colour counts " + Join(_elementNumberArray, number) + ", board chances " +
                       Join(board.ColorChanceArray(), number) + ", strategy " +
                       std::to_string(static_cast<int32_t>(board.StrategyType)) + ", main colour " +
                       (board.HasMainElement ? std::to_string(static_cast<int32_t>(board.MainElement)) : "none") +
                       ", pawn change rules ";
    // Absent rules read "none", while a present but empty list reads "[]".
    text += board.PawnChangeRules ? Join(*board.PawnChangeRules, [](const std::string& id) { return id; }) : "none";
    return text;
}
