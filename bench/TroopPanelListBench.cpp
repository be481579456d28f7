// The team editor troop panel's list rebuild over 500 troops of three elements, a fifth of them in the five
// saved teams: the sort by team code, power and base id, then the troops of the selected troop's element.
// Reported as rebuilds per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/hero_growth/team_editor/EditTeamTroopPanelView.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

constexpr int kTroops = 500;
constexpr int kDesigns = 30;

void BM_TroopPanelListRebuild(benchmark::State& state) {
    testsupport::PlayerDesignData data;
    data.TroopSection();
    for (int d = 0; d < kDesigns; ++d)
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow(std::to_string(100 + d), 1 + d % 5, 1 + d % 3));
    data.Load();

    nlohmann::ordered_json player{{"id", "p1"}, {"update_time", 1}};
    nlohmann::ordered_json troops = nlohmann::ordered_json::object();
    for (int i = 0; i < kTroops; ++i)
        troops[std::to_string(i)] = {
            {"id", std::to_string(i)}, {"base_id", std::to_string(100 + i % kDesigns)}, {"level", 1 + i % 30}};
    player["troops"] = troops;
    nlohmann::ordered_json teams = nlohmann::ordered_json::object();
    for (int t = 0; t < 5; ++t) {
        nlohmann::ordered_json slots = nlohmann::ordered_json::object();
        for (int p = 0; p < 5; ++p) slots[std::to_string(p)] = std::to_string(t * 20 + p * 4);
        teams[std::to_string(t)] = {{"id", std::to_string(t)}, {"troops", slots}};
    }
    player["teams"] = teams;
    const std::shared_ptr<UserData> user = UserData::GetUserDataFromJson(player.dump());
    for (const auto& troop : user->GetAllTroops()) troop->RefreshPower();
    std::vector<std::shared_ptr<TroopData>> visible = user->GetVisibleTroops();
    const std::optional<std::string> selected = "0";

    for (auto _ : state) {
        EditTeamTroopPanelView::SortTroops(visible, *user);
        std::vector<std::string> ids = EditTeamTroopPanelView::TroopsOfSelectedElement(visible, *user, selected);
        benchmark::DoNotOptimize(ids);
    }
    state.counters["troops"] = static_cast<double>(visible.size());
    state.counters["rebuilds_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TroopPanelListRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
