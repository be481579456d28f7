// The level-up page's candidate list rebuilt and sorted over 1000 owned heroes of five elements and three
// stars (every seventh locked, a few in a team), under the Power sort, as the page does on every refresh,
// followed by the quick selection's list. The counter gives rebuilds per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "features/hero_growth/growth/LevelUpPageView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kHeroes = 1000;

// Builds the tables, the player and the page once, outside the timed loop.
struct LevelUpCandidates {
    LevelUpCandidates() {
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.AddEquipmentBasics();  // the hero model sums the power of worn equipment
        Gds::Hero& section = data.HeroSection();
        section.LevelupCostMaxHero = 6;
        section.BreakSkillLevel = Gds::StringIntMap{{"3", 3}, {"4", 4}, {"5", 5}};
        section.SkillBooks.emplace();
        // Each star gets a key with an empty list, so a lookup by star finds an entry that names
        // no books.
        for (const char* star : {"3", "4", "5"}) section.SkillBooks->insert_or_assign(star, std::vector<std::string>{});
        // Gives 15 rows, h13 to h55, element digit first; the base ids of the owned heroes below
        // must match them.
        for (int element = 1; element <= 5; ++element)
            for (int star = 3; star <= 5; ++star)
                data.Add("Hero", testsupport::PlayerDesignData::HeroRow(
                                     "h" + std::to_string(element) + std::to_string(star), star, "0", element));
        data.Load();
        Json heroes = Json::object();
        for (int i = 0; i < kHeroes; ++i) {
            const std::string id = std::to_string(i);
            // Hero 7 becomes h34 at level 8 and is locked. Five and three share no factor, so each
            // run of 15 heroes covers all 15 rows once.
            heroes[id] = Json{{"id", id},
                              {"base_id", "h" + std::to_string(i % 5 + 1) + std::to_string(i % 3 + 3)},
                              {"level", i % 10 + 1},
                              {"ascension_level", 1},
                              {"skill_level", 1},
                              {"is_lock", i % 7 == 0}};
        }
        // Heroes 3 and 5 fill the team's two places.
        Json team{{"id", "0"}, {"name", ""}, {"heroes", Json{{"0", "3"}, {"1", "5"}}}, {"troops", Json::object()}};
        user = UserData::GetUserDataFromJson(Json{{"heroes", heroes}, {"teams", Json{{"0", team}}}}.dump());
        // The powers are computed here, ahead of the loop, so the timed sort does not include this
        // pass.
        for (const auto& hero : user->GetAllHeroes()) hero->RefreshPower();
        UserDataUpdateManager::UserDataInstance = user;
        // The page is opened for hero 1, an h24 of level 2. The id is set before the update that
        // works from it, and the player is installed before both.
        page.ModelView().SetId("1");
        page.ModelView().UpdateInternalData();
    }
    // Clears the statics while the members still exist, as a destructor's body runs before its
    // members are destroyed.
    ~LevelUpCandidates() {
        HeroCompareUtils::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
    }

    // Members are destroyed in reverse order, so the page goes first, then the player, then the
    // tables.
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    LevelUpPageView page;
};

void BM_LevelUpCandidateList(benchmark::State& state) {
    LevelUpCandidates owned;
    size_t listed = 0;
    for (auto _ : state) {
        // The order is the page's own: the list is rebuilt, then the quick selection runs over it.
        // Its result is dropped, as only the time counts.
        owned.page.RefreshExpCard();
        owned.page.GetCanAutoEatHeroes();
        listed = owned.page.Candidates().size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["rebuilds_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The size seen in the last iteration; it stays 0 if the loop never ran.
    state.counters["listed"] = static_cast<double>(listed);
}

}  // namespace

BENCHMARK(BM_LevelUpCandidateList);
