// The team editor's hero list rebuilt over 1000 owned heroes of five elements (every tenth a switchable pair
// whose hidden form drops out), under the Power sort and with the Red filter, as the panel does on every
// refresh. The counter gives rebuilds per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamHeroPanelView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

// Times RefreshHeroList on a panel whose player, teams and designs are built beforehand by
// OwnedHeroes. Both benchmarks go through RebuildHeroList and differ only in the colour filter
// they pass. The fixture puts the player and the selected team into static state, so it has to
// exist before the loop starts and clears that state when the run ends.
constexpr int kHeroes = 1000;

struct OwnedHeroes {
    OwnedHeroes() {
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.AddEquipmentBasics();
        // Fifteen designs, one for each element and star and named by both: h34 is element 3 with
        // 4 stars.
        for (int element = 1; element <= 5; ++element)
            for (int star = 3; star <= 5; ++star)
                data.Add("Hero", testsupport::PlayerDesignData::HeroRow(
                                     "h" + std::to_string(element) + std::to_string(star), star, "0", element));
        data.Load();
        Json heroes = Json::object();
        for (int i = 0; i < kHeroes; ++i) {
            const std::string id = std::to_string(i);
            // 5 and 3 share no factor, so 15 heroes in a row use each design once. Hero 7 gets 7 %
            // 5 + 1 = 3 and 7 % 3 + 3 = 4, hence h34, and a grow_star of 40.
            Json hero{{"id", id},
                      {"base_id", "h" + std::to_string(i % 5 + 1) + std::to_string(i % 3 + 3)},
                      {"level", i % 20 + 1},
                      {"ascension_level", 1},
                      {"skill_level", 1},
                      {"grow_star", 30 + (i % 3) * 10}};
            // Heroes 10 and 11 name each other, 10 shown and 11 hidden. A kHeroes one above a
            // multiple of ten would leave the last shown form without its partner.
            if (i % 10 == 0) hero.update(Json{{"switch_id", std::to_string(i + 1)}, {"is_show", true}});
            if (i % 10 == 1) hero.update(Json{{"switch_id", std::to_string(i - 1)}, {"is_show", false}});
            heroes[id] = hero;
        }
        // The team holds heroes 0 and 5, so both ids must exist among the heroes built above.
        Json team{{"id", "0"}, {"name", ""}, {"heroes", Json{{"0", "0"}, {"1", "5"}}}, {"troops", Json::object()}};
        Json player{{"heroes", heroes}, {"teams", Json{{"0", team}}}};
        user = UserData::GetUserDataFromJson(player.dump());
        // This pass over all heroes runs during setup, which keeps it out of the measured time.
        for (const auto& hero : user->GetAllHeroes()) hero->RefreshPower();
        UserDataUpdateManager::UserDataInstance = user;
        EditTeamPageModelView::SetCurrentSelectTeam("0");
        panel.SetData("0");
    }
    // The body runs before the members are destroyed, so the statics are cleared while the panel,
    // the user and the design data still exist.
    ~OwnedHeroes() {
        HeroCompareUtils::ResetStaticFields();
        EditTeamPageModelView::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
    }

    // Declared first and therefore destroyed last, after the panel and the user.
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    EditTeamHeroPanelView panel;
};

void RebuildHeroList(benchmark::State& state, HeroFilterColorType color) {
    OwnedHeroes owned;
    // Set on every run, so neither benchmark depends on the colour the other one left behind.
    EditTeamHeroPanelModelView::SetFilterColorType(color);
    size_t listed = 0;
    for (auto _ : state) {
        owned.panel.RefreshHeroList();
        listed = owned.panel.HeroIdList().size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["rebuilds_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["listed"] = static_cast<double>(listed);
}

void BM_EditTeamHeroListAll(benchmark::State& state) { RebuildHeroList(state, HeroFilterColorType::All); }
void BM_EditTeamHeroListRed(benchmark::State& state) { RebuildHeroList(state, HeroFilterColorType::Red); }

}  // namespace

BENCHMARK(BM_EditTeamHeroListAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditTeamHeroListRed)->Unit(benchmark::kMillisecond);
