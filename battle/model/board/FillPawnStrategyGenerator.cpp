/*
 * Refills a board with colour weights that shrink as pawns of a colour are eliminated. Both entry
 * points recompute the weights first, so they reflect the eliminations up to that refill.
 */
#include "battle/model/board/FillPawnStrategyGenerator.h"

#include <algorithm>
#include <string>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/board/PawnBoardRecords.h"
#include "battle/model/board/PawnsData.h"
#include "gamedata/board/GdsBoardStrategy.h"

void FillPawnStrategyGenerator::UpdateChances(const PawnsData& board) {
    const GdsBoardStrategy& strategy = PawnBoardRecords::BoardStrategy();
    // The starting weights are worked out once and kept, so a later change of the board's main
    // colour or strategy has no effect on them.
    if (!initColorChanceArray) {
        std::vector<int32_t> weights{100, 100};
        if (board.HasMainElement) {
            weights = ForStrategy(board.StrategyType, strategy.SuppressingDynamicWeight,
                                  strategy.SuppressedDynamicWeight, strategy.DefaultDynamicWeight);
            if (weights.size() < 2) {
                throw InvalidOperationException("The board strategy's refill weights need [main colour, others]; " +
                                                std::to_string(weights.size()) + " given for strategy " +
                                                std::to_string(static_cast<int32_t>(board.StrategyType)) + ".");
            }
        }
        std::array<int32_t, 5> initial{};
        for (int32_t i = 0; i < 5; ++i) {
            // Colours count from 1 and the array from 0. Without a main colour both weights are
            // 100, so the comparison changes nothing.
            initial[i] = i == static_cast<int32_t>(board.MainElement) - 1 ? weights[0] : weights[1];
        }
        initColorChanceArray = initial;
    }
    int32_t total = 0;
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t lost = base::WrapMul(strategy.DynamicDelt, board.EliminatedElements[i]);
        // Each entry is a running total, with every weight held at DynamicWeightMin or above. For
        // instance, a start of 100, a DynamicDelt of 2 and 30 eliminated give 40, or 50 if that is
        // the minimum.
        total =
            base::WrapAdd(total, std::max(strategy.DynamicWeightMin, base::WrapSub((*initColorChanceArray)[i], lost)));
        dynamicColorChanceArray[i] = total;
    }
}

std::optional<PawnElementInfoList> FillPawnStrategyGenerator::GeneratedPawns(PawnsData& board) {
    UpdateChances(board);
    auto newPawns = ProbabilityPawnGenerator::GeneratedPawns(board);
    ApplyFillRules(board, *newPawns);
    return newPawns;
}

void FillPawnStrategyGenerator::Refill(PawnsData& board) {
    UpdateChances(board);
    RefillWithRules(board);
}
