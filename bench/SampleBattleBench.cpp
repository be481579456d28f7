// The sample content's battle: auto-fought to its end in random and in search mode (battles per second), the
// replay check of a stored log (replays per second) and the parse of a log of 200 commands whose set-up names
// the loaded content's stage, heroes and troops (commands per second). The content is compiled from
// content/sample once.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/ContentTables.h"
#include "app/SampleBattle.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/LogText.h"
#include "testsupport/SampleContent.h"
#include "testsupport/TempDir.h"

namespace {

// Loads the compiled sample for one benchmark and empties the store after it.
class SampleLoaded {
public:
    SampleLoaded() {
        const app::ContentLoad load = app::LoadContent(testsupport::CompiledSampleContent(), scratch.Path());
        if (!load.error.empty()) throw std::runtime_error(load.error);
        stage = app::FirstStage();
    }
    ~SampleLoaded() {
        app::ResetBattle();
        app::UnloadContent();
    }
    testsupport::TempDir scratch;
    std::string stage;
};

void FightBench(benchmark::State& state, app::FightMode mode) {
    SampleLoaded sample;
    int32_t seed = 1;
    int64_t commands = 0;
    for (auto _ : state) {
        const app::BattleOutcome outcome = app::FightBattle(sample.stage, seed++, mode);
        commands += outcome.commands;
        benchmark::DoNotOptimize(outcome.state.stars);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["commands/battle"] =
        benchmark::Counter(static_cast<double>(commands) / static_cast<double>(state.iterations()));
}

}  // namespace

static void BM_SampleBattleRandom(benchmark::State& state) { FightBench(state, app::FightMode::Random); }
BENCHMARK(BM_SampleBattleRandom)->Unit(benchmark::kMillisecond);

static void BM_SampleBattleSearch(benchmark::State& state) { FightBench(state, app::FightMode::Search); }
BENCHMARK(BM_SampleBattleSearch)->Unit(benchmark::kMillisecond);

static void BM_SampleBattleReplayCheck(benchmark::State& state) {
    SampleLoaded sample;
    const std::string log = app::FightBattle(sample.stage, 1, app::FightMode::Search).state.log;
    for (auto _ : state) {
        const app::ReplayResult replay = app::ReplayLog(log);
        if (!replay.accepted || replay.state.log != log) {
            state.SkipWithError("the stored log does not replay");
            break;
        }
        benchmark::DoNotOptimize(replay.state.stars);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SampleBattleReplayCheck)->Unit(benchmark::kMillisecond);

// A fought log of the sample, its player commands repeated until it holds this many commands with its set-up
// and its close.
constexpr int kParsedCommands = 200;

static void BM_ParseBattleLog200(benchmark::State& state) {
    SampleLoaded sample;
    const std::string fought = app::FightBattle(sample.stage, 1, app::FightMode::Search).state.log;
    const std::vector<std::string_view> commands = LogText::Split(fought, '#');
    if (commands.size() < 3) {
        state.SkipWithError("the fought log holds no player command");
        return;
    }
    std::string log(commands.front());
    for (int i = 0; i < kParsedCommands - 2; ++i) (log += '#') += commands[1 + i % (commands.size() - 2)];
    (log += '#') += commands.back();

    CommandsRecorder recorder(BattleState::GetCommandFromStringFunc);
    for (auto _ : state) {
        recorder.FromString(log);
        for (int i = 0; i < recorder.CommandCount(); ++i) benchmark::DoNotOptimize(recorder.GetCommand(i));
    }
    state.SetItemsProcessed(state.iterations() * kParsedCommands);
}
BENCHMARK(BM_ParseBattleLog200);
