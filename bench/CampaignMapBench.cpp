// A focus change on the campaign map: every province model of a season (twenty) and every plot model of the
// focused province (ten) recompute over a player with 600 stage records, as the map does when a province is
// tapped. The counter gives model recomputations per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/campaign/map/PlotModelView.h"
#include "features/campaign/map/ProvinceModelView.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kProvinces = 20;
constexpr int kStagesPerProvince = 30;  // 600 stages, each with a record
constexpr int kPlots = 10;

std::string StageId(int province, int stage) { return "s" + std::to_string(province) + "_" + std::to_string(stage); }

// Seasons "1" (the twenty provinces) and "2" (one), Hard chests in every province, three Hard star conditions
// per stage; the player has won every stage of season 1 in Easy and Hard and chose Hard.
struct CampaignMap {
    CampaignMap() {
        testsupport::Texts provinces;
        Json stages = Json::object();
        for (int p = 1; p <= kProvinces; ++p) {
            const std::string id = "p" + std::to_string(p);
            provinces.push_back(id);
            testsupport::Texts ids;
            for (int s = 1; s <= kStagesPerProvince; ++s) {
                ids.push_back(StageId(p, s));
                Json row = testsupport::StageRow(ids.back(), "fights");
                row["modes_data"] = Json::array({"me", "mn", "mh"});
                data.Add("Stage", row);
                stages[ids.back()] = {{"id", ids.back()}, {"stars", {{"easy", 7}, {"hard", s % 8}}}, {"defaulted", 1}};
            }
            Json province = testsupport::ProvinceRow(id, ids);
            province["star_reward"] = R"({"2": [{"star_count": 10}, {"star_count": 40}, {"star_count": 80}]})";
            data.Add("Province", province);
        }
        data.Add("Season", testsupport::SeasonRow("1", provinces));
        data.Add("Season", testsupport::SeasonRow("2", {"q1"}));
        data.Add("Province", testsupport::ProvinceRow("q1", {"t1"}));
        data.Add("Stage", testsupport::StageRow("t1", "fights"));
        for (auto [id, mode, conditions] :
             {std::tuple{"me", "easy", 0}, std::tuple{"mn", "normal", 2}, std::tuple{"mh", "hard", 3}}) {
            Json row = testsupport::StageModeRow(id, std::vector<std::pair<int32_t, int32_t>>(conditions, {0, 0}));
            row["mode_name"] = mode;
            data.Add("StageModesData", row);
        }
        data.Add("BattleView", testsupport::BattleLayoutRow("fights", {"m1"}));
        data.Load();
        Json player = {{"id", "bench"},
                       {"level", 30},
                       {"update_time", 1000},
                       {"stages", stages},
                       {"selected_season_difficulty", {{"1", "Hard"}}},
                       {"stage_provinces", {{"p1", {{"gained_stars", {{"2", 1}}}}}}}};
        UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(player.dump());
        AnyDataChangeListener::EnterGameBefore = true;
    }
    ~CampaignMap() {
        UserDataUpdateManager::UserDataInstance.reset();
        AnyDataChangeListener::EnterGameBefore = false;
        ProvinceModelView::ResetStaticFields();
    }
    testsupport::PlayerDesignData data;
};

void BM_CampaignMapFocusChange(benchmark::State& state) {
    CampaignMap map;
    std::vector<std::unique_ptr<ProvinceModelView>> provinces;
    std::vector<std::unique_ptr<PlotModelView>> plots;
    int pending = 0;
    for (int p = 1; p <= kProvinces; ++p) {
        provinces.push_back(std::make_unique<ProvinceModelView>());
        provinces.back()->SetData(1, p);
        provinces.back()->DataChangeEvent.Add([&pending] { ++pending; });
        provinces.back()->Activate();
    }
    for (int s = 1; s <= kPlots; ++s) {
        plots.push_back(std::make_unique<PlotModelView>());
        plots.back()->SetData(1, 1, s, PlotEnum::Normal);
    }
    int focus = 0;
    for (auto _ : state) {
        focus = focus % kProvinces + 1;
        pending = 0;
        ProvinceModelView::SetFocusIndex(1, focus);
        // Each model that announced the change recomputes, as its view does before the next refresh.
        for (auto& province : provinces) province->UpdateInternalData();
        for (auto& plot : plots) {
            plot->Province = focus;
            plot->UpdateInternalData();
        }
        benchmark::DoNotOptimize(pending);
        benchmark::DoNotOptimize(provinces.back()->GainStarCount);
        benchmark::DoNotOptimize(plots.back()->GainStars);
    }
    for (auto& province : provinces) province->Deactivate();
    state.counters["recomputations_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * (kProvinces + kPlots), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CampaignMapFocusChange)->Unit(benchmark::kMicrosecond);

}  // namespace
