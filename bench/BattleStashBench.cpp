// The presentation queue's stash step on a battle of 30 swaps, in events per second: the running battle's
// report is built, serialised and written over the stash file through a temporary and a rename, as before
// every presentation event. The battle is the shared fixture's (two heroes with troops against three waves);
// its log holds the set-up and the swaps.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/presentation/BattleViewEventListener.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "net/records/BattleLog.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/TempDir.h"

static void BM_BattleStashPerEvent(benchmark::State& state) {
    testsupport::TempDir folder;
    testsupport::BattleFixture fixture;
    fixture.Add("EquipmentSetting", nlohmann::ordered_json::parse(R"({"id": "0", "name": "equipment",
        "power": "Level", "hero_power_calculation": "SumEquipmentPower", "max_level": "Star",
        "disintegration_yield": "Star", "success_rate": "10000", "refresh_equipment_effect_cost": {},
        "equipment_take_off_consume": {}, "lv_up_cost": "Level", "lv_up_cost_item": "stone",
        "lv_up_rate_display": [], "rare_equipment": 4, "success_gold_cost": "Cost",
        "unlock_cost": [["b", ["p-level", 5, -1]]]})"));
    fixture.Load();
    fixture.Install(fixture.Param(7, testsupport::ThreeWaves()));
    const int32_t swaps = fixture.PlayLineSwaps(30);
    UserDataUpdateManager::UserDataInstance =
        UserData::GetUserDataFromJson(R"({"id": "p1", "nickname": "Ana", "level": 9})");
    NetworkConnectWebSocketSingleton::PersistentPath = folder.Path().string();
    for (auto _ : state) {
        BattleViewEventListener::StashRunningBattle();
        if (!BattleViewEventListener::StashBattleLog) throw std::runtime_error("the battle report was not built");
        benchmark::DoNotOptimize(BattleViewEventListener::StashBattleLog->Log.size());
    }
    state.counters["events"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["swaps"] = swaps;
    state.counters["log_bytes"] = static_cast<double>(BattleViewEventListener::StashBattleLog->Log.size());
    BattleViewEventListener::ResetStaticFields();
    NetworkConnectWebSocketSingleton::PersistentPath.reset();
    UserDataUpdateManager::UserDataInstance = nullptr;
    testsupport::BattleFixture::Reset();
}
BENCHMARK(BM_BattleStashPerEvent);
