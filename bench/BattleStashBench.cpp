// The presentation queue's stash step on a battle of 30 swaps, in events per second: the running battle's
// report is built, serialised and written over the stash file through a temporary and a rename, as before
// every presentation event. The battle is the shared fixture's (two heroes with troops against three waves),
// played for 30 swaps; its log holds the set-up and the swaps.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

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
    fixture.Add("EquipmentSetting", testsupport::EquipmentSettingRow(5));
    fixture.Load();
    // The first seed whose battle lasts the 30 swaps.
    int32_t swaps = 0;
    for (int32_t seed = 1; seed <= 100 && swaps < 30; ++seed) {
        fixture.Install(fixture.Param(seed, testsupport::ThreeWaves()));
        swaps = fixture.PlayLineSwaps(30);
    }
    if (swaps < 30) {
        state.SkipWithError("no seed from 1 to 100 gives a battle of 30 swaps");
        return;
    }
    UserDataUpdateManager::UserDataInstance =
        UserData::GetUserDataFromJson(R"({"id": "p1", "nickname": "Ana", "level": 9})");
    NetworkConnectWebSocketSingleton::PersistentPath = folder.Path().string();
    for (auto _ : state) {
        BattleViewEventListener::StashRunningBattle();
        if (!BattleViewEventListener::StashBattleLog) throw std::runtime_error("the battle report was not built");
        benchmark::DoNotOptimize(BattleViewEventListener::StashBattleLog->Log.size());
    }
    state.counters["events"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["swaps"] = swaps;
    state.counters["log_bytes"] = static_cast<double>(BattleViewEventListener::StashBattleLog->Log.size());
    BattleViewEventListener::ResetStaticFields();
    NetworkConnectWebSocketSingleton::PersistentPath.reset();
    UserDataUpdateManager::UserDataInstance = nullptr;
    testsupport::BattleFixture::Reset();
}
BENCHMARK(BM_BattleStashPerEvent);
