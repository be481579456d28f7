// The session load of the test, larger: achievement records over frames with held, reordered replies, pushes
// in between and one dropped connection. The figure is the wall time of one whole run.
#include <benchmark/benchmark.h>

#include "testsupport/SessionLoad.h"

namespace {

void BM_SessionLoad(benchmark::State& state) {
    testsupport::SessionLoadOptions options;
    options.commands = static_cast<int32_t>(state.range(0));
    options.frames = 300;
    options.pushes = options.commands / 5;
    options.dropAtCommand = options.commands / 2;
    for (auto _ : state) {
        const testsupport::SessionLoadResult result = testsupport::RunSessionLoad(options);
        if (!result.settled || result.callbacksOnce != static_cast<size_t>(options.commands))
            state.SkipWithError("the session load did not settle");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SessionLoad)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
