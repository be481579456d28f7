/*
 * Picks how many pawns of each colour the first board gets, within the strategy's ranges, and then
 * has the inherited layout step place them. The ranges are checked before the counting, which
 * indexes them without checks of its own. The counting gives each colour its minimum and then adds
 * random top-ups until the sum reaches 35.
 */
#include "battle/model/board/InitPawnStrategyGenerator.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/board/PawnBoardRecords.h"
#include "gamedata/board/GdsBoardStrategy.h"

namespace {

std::string RangesText(const std::vector<std::vector<int32_t>>& table) {
    std::string text;
    for (const auto& row : table) {
        text += text.empty() ? "[" : ", [";
        for (size_t i = 0; i < row.size(); ++i) text += (i ? ", " : "") + std::to_string(row[i]);
        text += "]";
    }
    return "count ranges [" + text + "]";
}

}  // namespace

const std::vector<std::vector<int32_t>>& InitPawnStrategyGenerator::CountTable(const GdsBoardStrategy& strategy,
                                                                               PawnStrategyType type) {
    return ForStrategy(type, strategy.SuppressingNum, strategy.SuppressedNum, strategy.DefaultNum);
}

std::optional<PawnElementInfoList> InitPawnStrategyGenerator::GeneratedPawns(PawnsData& board) {
    const auto& table = CountTable(PawnBoardRecords::BoardStrategy(), board.StrategyType);
    if (table.size() < 2 || table[0].size() < 2 || table[1].size() < 2) {
        throw InvalidOperationException(
            "The board strategy needs a [min, max] range for the main colour and one "
            "for the other colours; " +
            RangesText(table) + ".");
    }
    CountColors(board, table);
    LayOutUntilPlayable(board);
    return std::nullopt;
}

void InitPawnStrategyGenerator::CountColors(const PawnsData& board, const std::vector<std::vector<int32_t>>& table) {
    BattleRandom& random = PawnsData::Random();
    _elementNumberArray.fill(0);
    int32_t sum = 0;
    // The first round hands out the minimums and later rounds top up. With ranges [9, 12] and [5,
    // 8] and a main colour, round one gives 9 + 4 * 5 = 29, which leaves 6 to share out.
    for (int round = 0; sum <= 34; ++round) {
        if (round == kMaxCountingRounds) {
            throw InvalidOperationException("The board strategy's ranges cannot reach 35 pawns; " +
                                            DescribeSettings(board) + ".");
        }
        // A random starting colour each round keeps one fixed colour from having first claim on
        // the remaining room.
        const int32_t b = random.Next(0, 5);
        for (int32_t i = b; i < b + 5; ++i) {
            const int32_t c = i % 5;
            // The index c counts from 0 and the enum from 1. Without a main colour, all five use
            // the second range.
            const bool main = board.HasMainElement && static_cast<int32_t>(board.MainElement) == c + 1;
            const std::vector<int32_t>& range = table[main ? 0 : 1];
            int32_t& count = _elementNumberArray[c];
            if (count == 0) {
                count = range[0];
                sum = base::WrapAdd(sum, range[0]);
            } else if (sum <= 34 && count < range[1]) {
                // The top-up is capped by the room on the board and in the range. At sum 30, count
                // 6 and maximum 9, m is min(5, 3) = 3. A draw of 0 becomes 1, so an eligible
                // colour always grows.
                const int32_t m = std::min(base::WrapSub(35, sum), base::WrapSub(range[1], count));
                const int32_t e = std::max(1, random.Next(0, m));
                count = base::WrapAdd(count, e);
                sum = base::WrapAdd(sum, e);
            }
        }
    }
}

std::string InitPawnStrategyGenerator::DescribeSettings(const PawnsData& board) const {
    const GdsBoardStrategy& strategy = PawnBoardRecords::BoardStrategy();
    return AbstractInitPawnGenerator::DescribeSettings(board) + ", " +
           RangesText(CountTable(strategy, board.StrategyType));
}
