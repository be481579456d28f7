#include "testsupport/SummonAnswers.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/model/BattleRandom.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "testsupport/GameServer.h"
#include "testsupport/SessionAnswers.h"

namespace testsupport {

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace summon_answers {

using Json = nlohmann::ordered_json;

constexpr std::string_view kFreePullCostId = "c-p-free_summon_times";

std::string TextAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int64_t NumberAt(const Json& object, const char* key, int64_t fallback = 0) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

int32_t PullCount(int64_t timesIndex) { return timesIndex == 0 ? 1 : timesIndex == 1 ? 10 : timesIndex == 2 ? 30 : 0; }

// Whether the alternative is the timed free pull, and nothing else.
bool IsFreePull(const Cost& cost) {
    return cost.Items.size() == 1 && cost.Items.front() && cost.Items.front()->Id == kFreePullCostId;
}

// The one design item and its count that the alternative asks for, and nothing else; none otherwise.
std::optional<ItemNumberGroup> ItemPrice(const Cost& cost) {
    if (cost.Items.size() != 1 || !cost.CostItemList || cost.CostItemList->size() != 1) return std::nullopt;
    const ItemNumberGroup& group = cost.CostItemList->front();
    if (group.ItemId.empty() || group.ItemNumber <= 0) return std::nullopt;
    return group;
}

int64_t FreePullWait() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting && setting->Player ? setting->Player->FreeSummonDur : 0;
}

// The featured heroes of the pool, in their listed order.
std::vector<std::string> FeaturedHeroes(const GdsSummon& pool) {
    std::vector<std::string> heroes;
    if (pool.SummonHeroOrTroopShow)
        for (const auto& shown : pool.SummonHeroOrTroopShow->ShowStructs)
            if (shown && shown->IsHero && !shown->HeroOrTroopBaseId.empty()) heroes.push_back(shown->HeroOrTroopBaseId);
    return heroes;
}

// The first hero id "h<n>" the player does not hold.
std::string FreeHeroId(const Json& heroes) {
    for (int n = 1;; ++n) {
        std::string id = "h" + std::to_string(n);
        if (!heroes.is_object() || !heroes.contains(id)) return id;
    }
}

// One "summon" request against the stored player.
Json Pull(PlayerStore& store, int64_t serverTime, const GameServer::Request& r) {
    std::lock_guard lock(store.Mutex());
    const std::string id = TextAt(r.parameters, "player_id"), poolId = TextAt(r.parameters, "summon_id");
    std::optional<Json> player = store.Load(id);
    const GdsSummon* pool = OptionalRecord(GdsManager::IdSummonDictionary, poolId);
    const int64_t timesIndex = NumberAt(r.parameters, "times_index", -1);
    const int64_t costIndex = NumberAt(r.parameters, "cost_index", -1);
    const int32_t pulls = PullCount(timesIndex);
    int32_t window = 0;
    if (!player || !pool || pulls == 0 || !pool->SummonTimeLimits ||
        !pool->SummonTimeLimits->InTimeLimits(serverTime, window) || !pool->SummonCosts ||
        static_cast<size_t>(timesIndex) >= pool->SummonCosts->CostList.size())
        return Json{{"status", SummonAnswers::PoolRefusedStatus}};
    const auto& alternatives = pool->SummonCosts->CostList[static_cast<size_t>(timesIndex)].CostList;
    if (!alternatives || costIndex < 0 || static_cast<size_t>(costIndex) >= alternatives->size() ||
        !(*alternatives)[static_cast<size_t>(costIndex)])
        return Json{{"status", SummonAnswers::PoolRefusedStatus}};
    const Cost& cost = *(*alternatives)[static_cast<size_t>(costIndex)];
    const std::vector<std::string> featured = FeaturedHeroes(*pool);
    const std::optional<ItemNumberGroup> item = ItemPrice(cost);
    if ((!IsFreePull(cost) && !item) || featured.empty()) return Json{{"status", SummonAnswers::PoolRefusedStatus}};
    if (item) {
        Json& items = (*player)["items"];
        if (!items.is_object()) items = Json::object();
        Json& held = items[item->ItemId];
        const int64_t count = held.is_object() ? NumberAt(held, "num") : 0;
        if (count < item->ItemNumber) return Json{{"status", SummonAnswers::CostRefusedStatus}};
        held["id"] = item->ItemId;
        held["num"] = count - item->ItemNumber;
    } else {
        if (serverTime - NumberAt(*player, "free_summon_time") < FreePullWait())
            return Json{{"status", SummonAnswers::CostRefusedStatus}};
        (*player)["free_summon_time"] = serverTime;
    }

    Json& counts = (*player)["summon_times"];
    if (!counts.is_object()) counts = Json::object();
    const int64_t before = std::max<int64_t>(0, NumberAt(counts, poolId.c_str()));
    Json& heroes = (*player)["heroes"];
    if (!heroes.is_object()) heroes = Json::object();
    Json given = Json::object();
    // Each pull draws one of the featured heroes, all of one weight, with a generator of the player's next
    // summon seed: the same player and pull always draw the same hero.
    int64_t seed = NumberAt(*player, "next_summon_seed");
    if (seed < SummonAnswers::FirstSeed) seed = SummonAnswers::FirstSeed;
    for (int32_t i = 0; i < pulls; ++i) {
        const std::string heroId = FreeHeroId(heroes);
        BattleRandom draw(static_cast<int32_t>(seed++));
        const std::string& baseId = featured[static_cast<size_t>(draw.Next(0, static_cast<int32_t>(featured.size())))];
        heroes[heroId] =
            Json{{"id", heroId},         {"base_id", baseId}, {"level", 1}, {"exp", 0},         {"skill_level", 1},
                 {"ascension_level", 1}, {"grow_star", 0},    {"flag", 1},  {"is_lock", false}, {"is_pre", false}};
        given[heroId] = baseId;
    }
    counts[poolId] = before + pulls;
    (*player)["next_summon_seed"] = seed;
    store.Save(id, *player);
    return Json{{"heroes", std::move(given)}};
}

}  // namespace summon_answers

void SummonAnswers::AddStarterItems(nlohmann::ordered_json& player) {
    player["items"][StarterItem] = nlohmann::ordered_json{{"id", StarterItem}, {"num", StarterItemCount}};
}

void SummonAnswers::Serve(GameServer& server, std::shared_ptr<PlayerStore> store, int64_t serverTime) {
    server.Reply("summon", [store, serverTime](const GameServer::Request& request) {
        return summon_answers::Pull(*store, serverTime, request);
    });
}

}  // namespace testsupport
