/*
 * Draws a random count for each of the five colours, drawing all of them again while any is zero,
 * and then has the inherited layout step place those counts on the board.
 */
#include "battle/model/board/InitPawnGenerator.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "battle/model/board/PawnsData.h"

std::optional<PawnElementInfoList> InitPawnGenerator::GeneratedPawns(PawnsData& board) {
    // Rounds of 35 colour draws until every colour has at least one pawn.
    int rounds = 0;
    do {
        if (rounds++ == kMaxCountingRounds) {
            throw InvalidOperationException("The initial board drew no pawn of some colour in " +
                                            std::to_string(kMaxCountingRounds) + " rounds; " + DescribeSettings(board) +
                                            ".");
        }
        // Counts left from a failed round would add to this one, and the total would pass 35.
        _elementNumberArray.fill(0);
        for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
            ++_elementNumberArray[static_cast<int32_t>(board.GetRandomElementColorEnum()) - 1];
        }
    } while (std::find(_elementNumberArray.begin(), _elementNumberArray.end(), 0) != _elementNumberArray.end());
    LayOutUntilPlayable(board);
    return std::nullopt;
}
