// The battle's hot basics: generator samples and reading a battle log of 200 commands.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/model/BattleRandom.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"

static void BM_BattleRandomNext(benchmark::State& state) {
    BattleRandom random(12345);
    for (auto _ : state) benchmark::DoNotOptimize(random.Next());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleRandomNext);

static void BM_BattleRandomNextBounded(benchmark::State& state) {
    BattleRandom random(12345);
    for (auto _ : state) benchmark::DoNotOptimize(random.Next(0, 10000));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleRandomNextBounded);

static void BM_BattleRandomSeed(benchmark::State& state) {
    int32_t seed = 0;
    for (auto _ : state) benchmark::DoNotOptimize(BattleRandom(seed++));
}
BENCHMARK(BM_BattleRandomSeed);

static std::string MakeLog(int commands) {
    const std::string empty = "Null@0@0@0@0@2@Null";
    std::string log = "G@12345@stage_1@mode_1@1@3.25@Null@view_1@hero_1@2@30@4@3@@[]";
    for (int i = 0; i < 4; ++i) log += "@" + empty;
    log += "@troop_1@5@Null@0@Null@0@Null@0@Null@0@item_1@2@Null@0@Null@0@Null@0@Null";
    const std::string moves[] = {"E@3@10", "T@17", "S@2@-1", "E@20@27", "I@potion@1", "LordSkill@0@-1"};
    for (int i = 1; i < commands - 1; ++i) log += "#" + moves[i % 6];
    return log + "#BattleOver@123.45";
}

static void BM_ParseBattleLog200(benchmark::State& state) {
    const std::string log = MakeLog(200);
    CommandsRecorder recorder(BattleState::GetCommandFromStringFunc);
    for (auto _ : state) {
        recorder.FromString(log);
        for (int i = 0; i < recorder.CommandCount(); ++i) benchmark::DoNotOptimize(recorder.GetCommand(i));
    }
    AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ParseBattleLog200);
