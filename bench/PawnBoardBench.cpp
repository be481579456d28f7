// The board scans the battle and the move search run after every step, over 1000 seeded full boards (time
// per board), and the generation of first boards over 1000 seeds.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/model/BattleRandom.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"

namespace {

constexpr int kBoards = 1000;

// Full boards of independent random colours: some with lines, most with moves.
const std::vector<PawnsData>& SeededBoards() {
    static const std::vector<PawnsData> boards = [] {
        std::vector<PawnsData> list(kBoards);
        for (int seed = 0; seed < kBoards; ++seed) {
            AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>(seed, nullptr));
            PawnsData& board = list[seed];
            board.SetData(nullptr, nullptr);
            for (int32_t i = 0; i < PawnsData::ElementCount; ++i) board.SetBattleElement(i, board.GenerateElement());
        }
        return list;
    }();
    return boards;
}

template <typename Scan>
void OverBoards(benchmark::State& state, Scan scan) {
    const auto& boards = SeededBoards();
    for (auto _ : state) {
        for (const PawnsData& board : boards) benchmark::DoNotOptimize(scan(board));
    }
    state.SetItemsProcessed(state.iterations() * kBoards);
    // Seconds per board, printed with an SI prefix (n for nanoseconds).
    state.counters["per_board"] = benchmark::Counter(static_cast<double>(state.iterations() * kBoards),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_GetAvailableExchanges(benchmark::State& state) {
    OverBoards(state, [](const PawnsData& board) { return board.GetAvailableExchanges(); });
}
BENCHMARK(BM_GetAvailableExchanges);

static void BM_HasPossibleCombines(benchmark::State& state) {
    OverBoards(state, [](const PawnsData& board) { return board.HasPossibleCombines(); });
}
BENCHMARK(BM_HasPossibleCombines);

static void BM_GetCombines(benchmark::State& state) {
    OverBoards(state, [](const PawnsData& board) { return board.GetCombines(); });
}
BENCHMARK(BM_GetCombines);

// A default first board per seed: colour counts, shuffles until no line and a move.
static void BM_InitialBoardGeneration(benchmark::State& state) {
    for (auto _ : state) {
        for (int seed = 0; seed < kBoards; ++seed) {
            AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>(seed, nullptr));
            PawnsData& board = AbstractBattleCommand::PawnsData();
            board.SetDefaultGenerator();
            board.InitBattleElements(PawnStrategyType::None, false, ElementEnum::Blue);
            benchmark::DoNotOptimize(board);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBoards);
}
BENCHMARK(BM_InitialBoardGeneration)->Unit(benchmark::kMillisecond);
