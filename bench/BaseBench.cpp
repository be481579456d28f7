// Base helpers on the paths that matter: event fan-out and ordered-map lookup by string view.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "base/Event.h"
#include "base/OrderedMap.h"

// Times one Invoke that reaches eight handlers, then the same string lookups in OrderedMap and in
// std::unordered_map. Both lookup benchmarks fill their map from MakeKeys before the timed loop
// and walk the keys in insertion order, so results at equal sizes can be compared.
static void BM_EventInvoke8(benchmark::State& state) {
    Event<int> event;
    int64_t sum = 0;
    for (int i = 0; i < 8; ++i) event.Add([&sum](int v) { sum += v; });
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EventInvoke8);

static std::vector<std::string> MakeKeys(int n) {
    std::vector<std::string> keys;
    // The keys stay distinct; at 4096 keys the last number is 4095 * 7919 = 32428305, well inside
    // an int.
    for (int i = 0; i < n; ++i) keys.push_back("record_" + std::to_string(i * 7919));
    return keys;
}

static void BM_OrderedMapLookup(benchmark::State& state) {
    auto keys = MakeKeys(static_cast<int>(state.range(0)));
    OrderedMap<std::string, int> map;
    for (size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int>(i);
    size_t i = 0;
    for (auto _ : state) {
        // The index wraps, so with 128 keys the 129th lookup asks for key 0 again.
        std::string_view key = keys[i++ % keys.size()];
        benchmark::DoNotOptimize(map.get(key));
    }
}
BENCHMARK(BM_OrderedMapLookup)->Arg(128)->Arg(4096);

static void BM_UnorderedMapLookup(benchmark::State& state) {
    auto keys = MakeKeys(static_cast<int>(state.range(0)));
    std::unordered_map<std::string, int> map;
    for (size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int>(i);
    size_t i = 0;
    for (auto _ : state) {
        const std::string& key = keys[i++ % keys.size()];
        benchmark::DoNotOptimize(map.find(key));
    }
}
BENCHMARK(BM_UnorderedMapLookup)->Arg(128)->Arg(4096);
