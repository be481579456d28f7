// Whole battles fought by the auto-fight on the shared battle fixture (two heroes against three waves), in the
// random mode the battle screen uses and in the search mode (battles per second, auto-fight steps per battle),
// and the search of one step alone: a trial of every board move (trials per second). The heap allocations of the
// fighting and of the trials are counted by the benchmark executable's allocator.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/model/BattleData.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/fight/FightData.h"
#include "bench/CountingAllocator.h"
#include "bench/CpuClock.h"
#include "testsupport/AutoFightDriver.h"
#include "testsupport/BattleFixture.h"

namespace {

// A battle the auto-fight has not decided after this many steps is stopped.
constexpr int32_t kStepCap = 400;

// The design data, loaded once. Kept to the end of the process and never destroyed, so no exit-time reset meets
// battle statics already gone.
testsupport::BattleFixture& Fixture() {
    static testsupport::BattleFixture* const fixture = [] {
        auto* loaded = new testsupport::BattleFixture;
        loaded->Load();
        return loaded;
    }();
    return *fixture;
}

// Installs the three-wave battle of the seed; the random mode's choices draw from a generator of the same seed.
void Install(int32_t seed) {
    Fixture();
    BattleState::AutoFightRandom() = BattleRandom(seed);
    testsupport::BattleFixture::Install(testsupport::BattleFixture::Param(seed, testsupport::ThreeWaves()));
}

void AutoFoughtBattle(benchmark::State& state, bool search) {
    int32_t seed = 1;
    int64_t calls = 0;
    int64_t undecided = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Install(seed++);
        state.ResumeTiming();
        const int64_t before = bench::AllocationCount();
        calls += testsupport::AutoFightToEnd(search, kStepCap);
        allocations += bench::AllocationCount() - before;
        if (!AbstractBattleCommand::FightData().GetUserWin().has_value()) ++undecided;
    }
    state.counters["battles"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["calls_per_battle"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_battle"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (undecided > 0) state.SkipWithError("a battle was not decided within the step cap");
    testsupport::BattleFixture::Reset();
}

}  // namespace

static void BM_AutoFoughtBattleRandom(benchmark::State& state) { AutoFoughtBattle(state, false); }
BENCHMARK(BM_AutoFoughtBattleRandom);

static void BM_AutoFoughtBattleSearch(benchmark::State& state) { AutoFoughtBattle(state, true); }
BENCHMARK(BM_AutoFoughtBattleSearch);

// The trials of one search step on the opening board, without playing the chosen move: the battle is the same
// before every iteration, and each iteration is one step.
static void BM_SearchStepTrials(benchmark::State& state) {
    Install(20261226);
    const PawnsData& board = AbstractBattleCommand::PawnsData();
    const std::vector<int32_t> exchanges = board.GetAvailableExchanges().value_or(std::vector<int32_t>{});
    std::vector<int32_t> triggers = board.GetAvailableGemTriggers().value_or(std::vector<int32_t>{});
    for (int32_t cell : board.GetAvailableBombTriggers().value_or(std::vector<int32_t>{})) triggers.push_back(cell);
    int64_t trials = 0;
    const int64_t before = bench::AllocationCount();
    for (auto _ : state) {
        int32_t best = INT32_MIN;
        bool useTrigger = false;
        int32_t chosen = 0;
        const BattleState::SearchStep step;
        for (int32_t code : exchanges) {
            PawnsExchangeCommand command = PawnsExchangeCommand::OfMoveCode(code);
            BattleState::TryCommand(code, command, false, best, useTrigger, chosen);
        }
        for (int32_t cell : triggers) {
            PawnTriggerCommand command(cell);
            BattleState::TryCommand(cell, command, true, best, useTrigger, chosen);
        }
        trials += static_cast<int64_t>(exchanges.size() + triggers.size());
        benchmark::DoNotOptimize(chosen);
    }
    const int64_t allocations = bench::AllocationCount() - before;
    state.counters["trials"] = benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsRate);
    state.counters["allocs_per_trial"] =
        trials > 0 ? static_cast<double>(allocations) / static_cast<double>(trials) : 0.0;
    state.counters["moves"] = static_cast<double>(exchanges.size() + triggers.size());
    testsupport::BattleFixture::Reset();
}
BENCHMARK(BM_SearchStepTrials);

namespace {

// The moves of one search step on the opening board, in the search's order: every swap, then every trigger.
std::vector<std::unique_ptr<AbstractBattleCommand>> OpeningMoves(std::vector<int32_t>& codes,
                                                                 std::vector<bool>& isTrigger) {
    const PawnsData& board = AbstractBattleCommand::PawnsData();
    std::vector<std::unique_ptr<AbstractBattleCommand>> moves;
    for (int32_t code : board.GetAvailableExchanges().value_or(std::vector<int32_t>{})) {
        moves.push_back(std::make_unique<PawnsExchangeCommand>(PawnsExchangeCommand::OfMoveCode(code)));
        codes.push_back(code);
        isTrigger.push_back(false);
    }
    for (const auto& cells : {board.GetAvailableGemTriggers(), board.GetAvailableBombTriggers()}) {
        for (int32_t cell : cells.value_or(std::vector<int32_t>{})) {
            moves.push_back(std::make_unique<PawnTriggerCommand>(cell));
            codes.push_back(cell);
            isTrigger.push_back(true);
        }
    }
    return moves;
}

}  // namespace

// The trials of one search step beside their floor in one run on the thread's CPU clock: the floor plays the same
// moves, each on its own copy of the battle made before the clock starts, so only the move's own simulation is
// timed. "ratio" is the trials' time over the floor's: what the search adds to simulating the moves.
static void BM_SearchStepTrialsRatio(benchmark::State& state) {
    using Clock = bench::CpuClock;
    Install(20261226);
    std::vector<int32_t> codes;
    std::vector<bool> isTrigger;
    const auto moves = OpeningMoves(codes, isTrigger);
    const std::shared_ptr<BattleData> running = AbstractBattleCommand::SharedBattleData();
    std::vector<std::shared_ptr<BattleData>> copies(moves.size());
    Clock::duration trials{}, floor{};
    for (auto _ : state) {
        const auto start = Clock::now();
        int32_t best = INT32_MIN;
        bool useTrigger = false;
        int32_t chosen = 0;
        {
            const BattleState::SearchStep step;
            for (size_t m = 0; m < moves.size(); ++m)
                BattleState::TryCommand(codes[m], *moves[m], isTrigger[m], best, useTrigger, chosen);
        }
        benchmark::DoNotOptimize(chosen);
        trials += Clock::now() - start;

        state.PauseTiming();
        for (auto& copy : copies) copy = running->DeepCopy();
        state.ResumeTiming();
        const auto floorStart = Clock::now();
        for (size_t m = 0; m < moves.size(); ++m) {
            AbstractBattleCommand::SetBattleData(copies[m]);
            BattleState::UpdateState(moves[m].get());
        }
        floor += Clock::now() - floorStart;
        AbstractBattleCommand::SetBattleData(running);
        state.PauseTiming();
        for (auto& copy : copies) copy.reset();
        state.ResumeTiming();
    }
    state.counters["ratio"] = bench::Ratio(trials, floor);
    testsupport::BattleFixture::Reset();
}
BENCHMARK(BM_SearchStepTrialsRatio);
