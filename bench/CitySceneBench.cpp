// The city at rest: 40 building views (farms, mines and houses, every fourth one upgrading) stepped for 600
// frames across 10 server-clock seconds. Every view refreshes on each server-second tick, so this is the cost
// the city adds to a frame. The counter gives frames per second.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "features/buildings/city/tests/CityScene.h"
#include "features/buildings/commands/BuildingCommands.h"
#include "net/CommandCatalogue.h"
#include "testsupport/EngineHarness.h"
#include "ui/framework/UiFrameworkTypes.h"

namespace {

constexpr int kBuildings = 40;
constexpr int kSeconds = 10;
constexpr int kFramesPerSecond = 60;

}  // namespace

static void BM_CityFrames(benchmark::State& state) {
    using namespace citytest;
    CityScene::ResetStatics();
    {
        testsupport::EngineHarness h;
        CityScene city(h);
        RegisterFoundationComponentTypes();
        // The city's data-change listener.
        RegisterUiFrameworkTypes();
        city.AddDesignRows();
        city.data.Load();
        RegisterBuildingCommands();
        InstallBuildingHooks();
        city.AddContent();
        AnyDataChangeListener::EnterGameBefore = true;
        AssetCatalogueInitLoadingItem::Complete = true;

        std::vector<Json> buildings;
        std::vector<std::pair<float, float>> places;
        for (int i = 0; i < kBuildings; ++i) {
            const std::string id = std::to_string(i);
            const B kind = i % 3 == 0 ? B::Farm : i % 3 == 1 ? B::Mine : B::House;
            Json building = CityScene::BuildingAt(id, kind, 1);
            if (i % 4 == 0) {
                building["state"] = std::to_string(static_cast<int32_t>(S::Upgrading));
                building["begin_time"] = Now - 10;
                building["end_time"] = Now + 3600;
            }
            buildings.push_back(std::move(building));
            places.emplace_back(static_cast<float>(i % 8) * 2 - 7, static_cast<float>(i / 8) * 2 - 4);
        }
        city.NewPlayer(buildings);
        if (!city.LoadCity(places)) {
            state.SkipWithError("the city did not load");
        } else {
            for (auto _ : state) {
                for (int second = 0; second < kSeconds; ++second) {
                    ++UserDataUpdateManager::Time;
                    h.StepFrames(kFramesPerSecond);
                }
            }
            state.counters["frames"] =
                benchmark::Counter(kSeconds * kFramesPerSecond, benchmark::Counter::kIsIterationInvariantRate);
        }
    }
    CityScene::ResetStatics();
    // The benchmark runs this function more than once; each run registers the commands afresh.
    CommandCatalogue::Clear();
}
BENCHMARK(BM_CityFrames)->Unit(benchmark::kMillisecond);
