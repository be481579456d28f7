// Loading a player object of about 1 MB into the player state, against a bare parse of the same text into an
// ordered JSON document: the difference is the cost of the checked reading and of building the records.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "player/UserData.h"
#include "testsupport/PlayerJson.h"

namespace {

const std::string& PlayerText() {
    static const std::string text = testsupport::LargePlayerJson(1 << 20).dump();
    return text;
}

// Each iteration times the parse and the load of the same text; the counters give both per iteration and
// their ratio.
void BM_UserDataLoad(benchmark::State& state) {
    const std::string& text = PlayerText();
    using Clock = std::chrono::steady_clock;
    double parseSeconds = 0, loadSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto document = nlohmann::ordered_json::parse(text);
        const auto t1 = Clock::now();
        auto user = UserData::GetUserDataFromJson(text);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(document);
        benchmark::DoNotOptimize(user);
        parseSeconds += std::chrono::duration<double>(t1 - t0).count();
        loadSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.counters["parse_ms"] = parseSeconds / iterations * 1e3;
    state.counters["load_ms"] = loadSeconds / iterations * 1e3;
    state.counters["load_vs_parse"] = parseSeconds > 0 ? loadSeconds / parseSeconds : 0;
    // The same figure under the name every side-by-side benchmark reports.
    state.counters["ratio"] = state.counters["load_vs_parse"];
}
BENCHMARK(BM_UserDataLoad)->Unit(benchmark::kMillisecond);

}  // namespace
