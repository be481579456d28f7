// Battles of 30 swaps, in battles per second.
// BM_ThirtySwapBattle: 30 swaps on a seeded default board, each with its elimination passes, pawn attacks, falls
// and refills and the rearrange when no move is left. The fight has no units, so the pawn attacks only find their
// targets; the board commands are what is measured.
// BM_ThirtySwapScriptedBattle: a whole battle of the shared battle fixture (two heroes with troops against three
// waves), installed with a new seed each time, then up to 30 scripted swaps through the driver (eliminations,
// pawn attacks, refills, round settlements with the enemies' attacks, wave changes) or until it is decided.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "battle/model/BattleData.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/fight/FightData.h"
#include "testsupport/BattleFixture.h"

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
    PawnsExchangeCommand::OfMoveCode(code).DirectUpdate();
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

static void BM_ThirtySwapScriptedBattle(benchmark::State& state) {
    // The tables load once; every battle is a fresh set-up over them.
    testsupport::BattleFixture fixture;
    fixture.Load();
    const auto waves = testsupport::ThreeWaves();
    int32_t seed = 1;
    int64_t swaps = 0, decided = 0;
    for (auto _ : state) {
        fixture.Install(fixture.Param(seed++, waves));
        swaps += fixture.PlayLineSwaps(kSwaps);
        if (fixture.Fight().GetUserWin().has_value()) ++decided;
    }
    state.counters["battles"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["swaps_per_battle"] =
        benchmark::Counter(static_cast<double>(swaps), benchmark::Counter::kAvgIterations);
    state.counters["decided"] = benchmark::Counter(static_cast<double>(decided), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThirtySwapScriptedBattle);
