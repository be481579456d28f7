// 30 swaps on a seeded default board, each with its elimination passes, pawn attacks, falls and refills and the
// rearrange when no move is left (battles per second). The fight has no units, so the pawn attacks only find
// their targets; the board commands are what is measured.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/model/BattleData.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/PawnCommands.h"

namespace {

constexpr int kSwaps = 30;

// One swap and the automatic board steps that follow it, in the driver's order.
void PlaySwap(PawnsData& board) {
    const auto moves = board.GetAvailableExchanges();
    if (!moves) {
        PawnsRearrangeCommand().DirectUpdate();
        return;
    }
    const int32_t code = moves->front();
    PawnsExchangeCommand(PawnsData::GetIndexFromCoordinate(code / 1000, (code % 1000) / 100),
                         PawnsData::GetIndexFromCoordinate((code % 100) / 10, code % 10))
        .DirectUpdate();
    while (true) {
        if (board.CanBeEliminated()) {
            PawnsEliminateCommand().DirectUpdate();
        } else if (board.CanFill()) {
            PawnsFillCommand().DirectUpdate();
        } else {
            break;
        }
    }
    if (!board.HasPossibleCombines()) PawnsRearrangeCommand().DirectUpdate();
    board.Combo = 0;
}

}  // namespace

static void BM_ThirtySwapBattle(benchmark::State& state) {
    int32_t seed = 0;
    for (auto _ : state) {
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>(seed++, nullptr));
        PawnsData& board = AbstractBattleCommand::PawnsData();
        board.InitBattleElements(PawnStrategyType::None, false, ElementEnum::None);
        for (int i = 0; i < kSwaps; ++i) PlaySwap(board);
        benchmark::DoNotOptimize(board.EliminatedElements);
    }
    state.counters["battles"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
}
BENCHMARK(BM_ThirtySwapBattle);
