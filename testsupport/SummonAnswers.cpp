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
#include "gamedata/rules/WeightedRewards.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/MonthHero.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "testsupport/GameServer.h"
#include "testsupport/RewardAnswers.h"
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

// The object member `key` of `parent`, made an object when it is anything else.
Json& ObjectMember(Json& parent, const std::string& key) {
    Json& member = parent[key];
    if (!member.is_object()) member = Json::object();
    return member;
}

void AddItems(Json& player, const std::string& itemId, int64_t count) {
    Json& held = ObjectMember(ObjectMember(player, "items"), itemId);
    held["id"] = itemId;
    held["num"] = NumberAt(held, "num") + count;
}

// The month-hero entry in force for the player's kingdom's operating area.
std::optional<AreaMonthHeroStruct::AreaMonthHeroesStruct> MonthHeroInForce(const Json& player, int64_t now) {
    const GdsSetting* setting = GdsManager::GdsSetting();
    if (!setting || !setting->AreaMonthHeroes) return std::nullopt;
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, TextAt(player, "kingdom_id"));
    return setting->AreaMonthHeroes->GetMonthHeroData(kingdom ? kingdom->OpArea : std::string(), now);
}

// The reward entries of an extra-loot tier: its first loot entry, an item or a resource by its address.
Json TierLoot(const AreaMonthHeroStruct::SummonExtraLoot& tier) {
    Json entries = Json::array();
    for (const auto& entry : tier.Loot) {
        const auto* attr = entry ? dynamic_cast<const YieldItemUnifiedAttr*>(entry->Item.get()) : nullptr;
        if (!attr || !attr->UnifiedAttr) continue;
        entries.push_back(Json::array({"u", Json::array({EntryAddress(*attr->UnifiedAttr), attr->Value})}));
        break;
    }
    return entries;
}

// Pays the items of reward entries to the stored player; other kinds are not paid.
void PayItems(Json& player, const Json& entries) {
    for (const auto& entry : entries) {
        const std::string address = entry.at(1).at(0).get<std::string>();
        if (address.rfind("i-", 0) == 0) AddItems(player, address.substr(2), entry.at(1).at(1).get<int64_t>());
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
    // The pool's window at the request's time: a pool that opens while the server runs takes pulls from then.
    const int64_t requested = std::max(serverTime, NumberAt(r.parameters, "time", serverTime));
    if (!player || !pool || pulls == 0 || !pool->SummonTimeLimits ||
        !pool->SummonTimeLimits->InTimeLimits(requested, window) || !pool->SummonCosts ||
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
    Json reply{{"heroes", Json::object()}};

    // The pool guarantee: its pulls counted, and the count started over once it reaches the guarantee.
    int32_t guarantee = 0;
    if (pool->ContainsPoolGuarantee(serverTime, SummonAnswers::GuaranteeKey, guarantee) && guarantee > 0) {
        Json& kept = ObjectMember(ObjectMember(ObjectMember(*player, "summons"), poolId), "pool_guarantee");
        const int64_t counted = (NumberAt(kept, SummonAnswers::GuaranteeKey) + pulls) % guarantee;
        kept[SummonAnswers::GuaranteeKey] = counted;
        reply["pool_guarantee"] = Json{{SummonAnswers::GuaranteeKey, counted}};
    }
    // The accumulation box fills with every pull.
    if (!pool->AmBoxId.empty()) {
        Json& box = ObjectMember(ObjectMember(*player, "summon_am_boxes"), pool->AmBoxId);
        box["id"] = pool->AmBoxId;
        box["summon_times"] = NumberAt(box, "summon_times") + pulls;
        box["open_box_times"] = NumberAt(box, "open_box_times");
        box["end_time"] = NumberAt(box, "end_time");
    }
    const auto monthHero = MonthHeroInForce(*player, serverTime);
    if (monthHero && pool->CanGetMonthHero(serverTime)) {
        // The month hero comes with the pull that reaches its upper limit, once: the last hero of the pull is
        // the month hero, and the counter then reads as fulfilled.
        int64_t counted = NumberAt(*player, "month_hero_summon_times") + pulls;
        Json ids = Json::array();
        if (counted >= monthHero->UpperLimit && NumberAt(*player, "month_hero_gained_times") == 0 &&
            !monthHero->HeroId.empty()) {
            std::string heroId;
            for (auto it = given.begin(); it != given.end(); ++it) heroId = it.key();
            heroes[heroId]["base_id"] = monthHero->HeroId;
            given[heroId] = monthHero->HeroId;
            ids.push_back(heroId);
            (*player)["month_hero_gained_times"] = 1;
            counted = monthHero->UpperLimit + 1;
        }
        (*player)["month_hero_summon_times"] = counted;
        (*player)["month_hero_summon_time"] = serverTime;
        reply["month_hero_ids"] = std::move(ids);
    }
    if (monthHero && !monthHero->ExtraLoot.empty() && monthHero->ExtraLoot.back()) {
        // The season hero's extra loot: each tier the pulls complete pays its loot; the count starts over
        // after the last tier.
        Json& extra = ObjectMember(*player, "summon_extra_loot");
        const int32_t last = monthHero->ExtraLoot.back()->SummonTimes;
        int64_t counted = NumberAt(extra, "num");
        Json results = Json::array(), lootHeroes = Json::array();
        for (int32_t i = 0; i < pulls && last > 0; ++i) {
            ++counted;
            for (const auto& tier : monthHero->ExtraLoot)
                if (tier && tier->SummonTimes == counted) {
                    const Json loot = TierLoot(*tier);
                    PayItems(*player, loot);
                    results.push_back(loot.dump());
                    lootHeroes.push_back(Json::object());
                }
            if (counted >= last) counted = 0;
        }
        extra["num"] = counted;
        reply["extra_loot_num"] = counted;
        reply["yield_result_list"] = std::move(results);
        reply["extra_loot_heroes_list"] = std::move(lootHeroes);
    }
    reply["heroes"] = std::move(given);
    store.Save(id, *player);
    return reply;
}

// One "open_summon_loot" request: every filled box the cycle still allows opens at once.
Json OpenBox(PlayerStore& store, const GameServer::Request& r) {
    std::lock_guard lock(store.Mutex());
    const std::string id = TextAt(r.parameters, "player_id"), boxId = TextAt(r.parameters, "box_id");
    std::optional<Json> player = store.Load(id);
    const GdsAmBox* design = OptionalRecord(GdsManager::IdAmBoxDictionary, boxId);
    Json* box = nullptr;
    if (player && (*player)["summon_am_boxes"].is_object() && (*player)["summon_am_boxes"].contains(boxId))
        box = &(*player)["summon_am_boxes"][boxId];
    if (!player || !design || !box || !box->is_object()) return Json{{"status", SummonAnswers::BoxUnknownStatus}};
    const int64_t pulls = NumberAt(*box, "summon_times"), opened = NumberAt(*box, "open_box_times");
    if (design->Times <= 0 || pulls < design->Times) return Json{{"status", SummonAnswers::BoxNotFilledStatus}};
    if (opened >= design->MaxTimesPerCycle) return Json{{"status", SummonAnswers::BoxCycleUsedUpStatus}};
    const int64_t boxes = std::min<int64_t>(pulls / design->Times, design->MaxTimesPerCycle - opened);
    (*box)["summon_times"] = pulls - boxes * design->Times;
    (*box)["open_box_times"] = opened + boxes;
    const Json loot = Json::array({Json::array(
        {"u", Json::array({std::string("i-") + SummonAnswers::StarterItem, boxes * SummonAnswers::BoxLoot})})});
    PayItems(*player, loot);
    store.Save(id, *player);
    return Paid(loot);
}

}  // namespace summon_answers

void SummonAnswers::AddStarterItems(nlohmann::ordered_json& player) {
    player["items"][StarterItem] = nlohmann::ordered_json{{"id", StarterItem}, {"num", StarterItemCount}};
}

void SummonAnswers::OpenMonthHeroTips(nlohmann::ordered_json& loginReply) {
    loginReply["function_config"][MonthHeroTipsSwitch] = 1;
}

void SummonAnswers::Serve(GameServer& server, std::shared_ptr<PlayerStore> store, int64_t serverTime) {
    server.Reply("summon", [store, serverTime](const GameServer::Request& request) {
        return summon_answers::Pull(*store, serverTime, request);
    });
    server.Reply("open_summon_loot",
                 [store](const GameServer::Request& request) { return summon_answers::OpenBox(*store, request); });
}

}  // namespace testsupport
