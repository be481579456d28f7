/*
 * Answers the client's season pass requests from records kept in memory, one JSON record per
 * player and season. Creating a pass builds the record from its design row; later requests find it
 * by player and season, change it under one shared mutex and send parts of it back. Collected
 * missions give points, points raise the level, and each level reached readies one reward on the
 * free track and one on the paid track. Buying a tier opens the paid track for claims. Design rows
 * are looked up when a request needs them, not when Serve runs, so the tables must be loaded by
 * then.
 */
#include "testsupport/BattlePassAnswers.h"

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/PlayerEnums.h"
#include "testsupport/GameServer.h"
#include "testsupport/OneTimePackageAnswers.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace battle_pass_answers {

using Json = nlohmann::ordered_json;
using Status = BattlePassRewardStatus;

// The records hold statuses as plain numbers, so both writes and comparisons go through this
// conversion.
constexpr int32_t Number(Status status) { return static_cast<int32_t>(status); }

// Null for an id without a design row; callers test for that before they read the season's rewards
// or missions.
const GdsBattlePass* Design(const std::string& id) { return OptionalRecord(GdsManager::IdBattlePassDictionary, id); }

// Handlers return a refusal before they change the held season, so a refused request leaves its
// levels, rewards and missions as they were.
Json Refused(int32_t status) { return Json{{"status", status}}; }

// The seasons every player holds, by player id and season id, in their wire form.
class Held {
public:
    // Guards byPlayer and the records inside it. A handler keeps it locked until its reply is
    // built, because the reply is copied out of the record.
    std::mutex mutex;
    std::map<std::string, std::map<std::string, Json>> byPlayer;

    // Looks up without creating anything: null means the player has not created this season. The
    // pointer leads into the map, so the caller must hold the mutex for the lookup and for as long
    // as it uses the record.
    Json* Find(const GameServer::Request& r) {
        auto player = byPlayer.find(RequestText(r, "player_id"));
        if (player == byPlayer.end()) return nullptr;
        auto season = player->second.find(RequestText(r, "battle_pass_id"));
        return season == player->second.end() ? nullptr : &season->second;
    }
};

// Both tracks' states: the levels below `level` ready (or kept as collected), the others still ahead.
void ReadyUpTo(Json& record, size_t levels, int32_t level) {
    // With 5 levels and level 2, keys "0" and "1" become Accepted and "2" to "4" Unaccepted. A
    // later call with level 3 changes only "2", as a key that is already Accepted or Collected is
    // left alone. Repeated calls therefore never make a collected reward claimable again.
    for (const char* track : {"battle_pass_free_reward_status", "battle_pass_payed_reward_status"}) {
        Json& states = record[track];
        for (size_t i = 0; i < levels; ++i) {
            const std::string key = std::to_string(i);
            const bool reached = static_cast<int32_t>(i) < level;
            if (!states.contains(key) || (reached && states[key] == Number(Status::Unaccepted)))
                states[key] = Number(reached ? Status::Accepted : Status::Unaccepted);
        }
    }
}

const GdsScheduledSubTask* Mission(const std::string& id) {
    return OptionalRecord(GdsManager::IdScheduledSubTaskDict, id);
}

// The points a mission gives in the season; 0 without an entry for it.
int32_t MissionPoints(const std::string& missionId, const std::string& seasonId) {
    // A mission may give points to several seasons; the first entry for this season decides, and
    // null entries are skipped.
    if (const GdsScheduledSubTask* mission = Mission(missionId))
        for (const auto& point : mission->TaskBpPoints)
            if (point && point->RefBpId == seasonId) return point->Points;
    return 0;
}

// The number of actions that completes the mission, used to show a ready mission's progress as
// full; 0 for an id the table does not hold.
int32_t Target(const std::string& missionId) {
    const GdsScheduledSubTask* mission = Mission(missionId);
    return mission ? mission->ActionTimes : 0;
}

// The season's daily missions: the missions that give it points outside its chains, in table order.
std::vector<std::string> DailyMissions(const GdsBattlePass& design) {
    std::vector<std::string> ids;
    const auto& table = GdsManager::IdScheduledSubTaskDict;
    if (!table) return ids;
    for (const std::string& id : table->Keys()) {
        bool chained = false;
        // A mission found in any chain of the season is left out even when it gives points, so
        // that it cannot be collected once through its chain and again as a daily one.
        for (const auto& chain : design.BpMissionId)
            for (const std::string& mission : chain) chained = chained || mission == id;
        if (!chained && MissionPoints(id, design.Id) > 0) ids.push_back(id);
    }
    return ids;
}

// Missions as the server keeps them: the first of each chain, and the first daily mission, done and ready to
// claim; the others under way.
void StartMissions(Json& record, const GdsBattlePass& design) {
    for (size_t c = 0; c < design.BpMissionId.size(); ++c) {
        const std::string chain = std::to_string(c);
        // The two members use different inner keys: states go by position in the chain ("0", "1"),
        // progress by mission id. CollectMission relies on the same layout.
        Json& states = record["battle_pass_task_status"][chain] = Json::object();
        Json& progress = record["task_progress"][chain] = Json::object();
        for (size_t p = 0; p < design.BpMissionId[c].size(); ++p) {
            const bool first = p == 0;
            states[std::to_string(p)] =
                static_cast<int32_t>(first ? BattlePassTaskStatus::Accepted : BattlePassTaskStatus::Unaccepted);
            progress[design.BpMissionId[c][p]] = first ? Target(design.BpMissionId[c][p]) : 0;
        }
    }
    const std::vector<std::string> daily = DailyMissions(design);
    for (size_t i = 0; i < daily.size(); ++i) {
        const bool first = i == 0;
        record["daily_task_status"][daily[i]] =
            static_cast<int32_t>(first ? BattlePassTaskStatus::Accepted : BattlePassTaskStatus::Unaccepted);
        record["daily_task_progress"][daily[i]] = first ? Target(daily[i]) : 0;
    }
}

// Points go towards the level shown; each level's requirement reached raises the level and readies its rewards.
void AddPoints(Json& record, const GdsBattlePass& design, int32_t points) {
    // Suppose level 0 needs 100 points and level 1 needs 150. A record at level 0 with 30 points
    // that gains 240 has 270, pays 100 and then 150, and ends at level 2 with 20 points left over.
    // The total grows by the full 240.
    int32_t point = record["battle_pass_point"].get<int32_t>() + points;
    int32_t level = record["battle_pass_level"].get<int32_t>();
    const auto levels = static_cast<int32_t>(design.BattlePassRewards.size());
    // The row at the current level holds the price of leaving it. The bound is tested first, since
    // the level may equal the row count. A null row or a requirement of 0 or less ends the climb;
    // otherwise a zero requirement would raise the level without using up points.
    while (level < levels && design.BattlePassRewards[level] && design.BattlePassRewards[level]->Experience > 0 &&
           point >= design.BattlePassRewards[level]->Experience) {
        point -= design.BattlePassRewards[level]->Experience;
        ++level;
    }
    record["battle_pass_point"] = point;
    record["battle_pass_total_point"] = record["battle_pass_total_point"].get<int32_t>() + points;
    record["battle_pass_level"] = level;
    // Has to follow the climb, as it readies the rewards by the new level, including several
    // levels passed in one go.
    ReadyUpTo(record, design.BattlePassRewards.size(), level);
}

// Collects a ready mission: a chain's (task type 1, its chain and position; the next of the chain becomes ready)
// or a daily one (by its id). The mission's id, or empty when it is not ready.
std::string CollectMission(Json& record, const GdsBattlePass& design, const GameServer::Request& r) {
    const auto ready = static_cast<int32_t>(BattlePassTaskStatus::Accepted);
    const auto collected = static_cast<int32_t>(BattlePassTaskStatus::Collected);
    // Any task type other than 1 is handled as a daily mission.
    if (RequestNumber(r, "task_type") != 1) {
        const std::string id = RequestText(r, "task_id");
        Json& daily = record["daily_task_status"];
        // The id comes from the request, so its presence is tested before indexing, which would
        // otherwise add a null entry to the record.
        if (!daily.contains(id) || daily[id] != ready) return {};
        daily[id] = collected;
        return id;
    }
    const int64_t c = RequestNumber(r, "task_collection_index");
    const int64_t p = RequestNumber(r, "task_index");
    // Negative values are turned away before the casts to size_t, where they would become huge
    // numbers; only then are the two indexes used on the design's chains.
    if (c < 0 || p < 0 || static_cast<size_t>(c) >= design.BpMissionId.size() ||
        static_cast<size_t>(p) >= design.BpMissionId[c].size())
        return {};
    Json& states = record["battle_pass_task_status"][std::to_string(c)];
    const std::string position = std::to_string(p);
    if (!states.contains(position) || states[position] != ready) return {};
    states[position] = collected;
    const std::vector<std::string>& chain = design.BpMissionId[c];
    // In a chain of three, collecting position 0 readies position 1 with full progress and leaves
    // position 2 under way. A chain can thus be collected only in order, one request per mission.
    // The last mission has no successor to ready.
    if (static_cast<size_t>(p) + 1 < chain.size()) {
        states[std::to_string(p + 1)] = ready;
        record["task_progress"][std::to_string(c)][chain[p + 1]] = Target(chain[p + 1]);
    }
    return chain[p];
}

Json NewRecord(const GdsBattlePass& design) {
    // The status maps start as empty objects and are filled by the two calls below. Starting
    // points count both towards the next level and in the total.
    Json record{{"id", design.Id},
                {"battle_pass_status", static_cast<int32_t>(BattlePassStatus::NotHave)},
                {"battle_pass_point", BattlePassAnswers::StartPoints},
                {"battle_pass_total_point", BattlePassAnswers::StartPoints},
                {"battle_pass_level", BattlePassAnswers::StartLevel},
                {"battle_pass_free_reward_status", Json::object()},
                {"battle_pass_payed_reward_status", Json::object()},
                {"battle_pass_task_status", Json::object()},
                {"task_progress", Json::object()},
                {"start_time", design.SeasonTime.FightTimeStart},
                {"end_time", design.SeasonTime.FightTimeEnd},
                {"view_end_time", design.SeasonTime.ViewTimeEnd},
                {"daily_task_status", Json::object()},
                {"daily_task_progress", Json::object()},
                {"next_refresh_time", 0}};
    // A start level above 0 makes the rewards below it claimable at once.
    ReadyUpTo(record, design.BattlePassRewards.size(), BattlePassAnswers::StartLevel);
    StartMissions(record, design);
    return record;
}

// Collects the ready reward of one level on one track, adding its resources to `paid`; false when not ready.
bool Collect(Json& record, const GdsBattlePass& design, bool costTrack, const std::string& index, Json& paid) {
    Json& states = record[costTrack ? "battle_pass_payed_reward_status" : "battle_pass_free_reward_status"];
    // Only a key that ReadyUpTo has written can pass, so an index text from the request that names
    // no level stops here.
    if (!states.contains(index) || states[index] != Number(Status::Accepted)) return false;
    size_t level = 0;
    try {
        level = std::stoul(index);
    } catch (const std::exception&) {
        return false;
    }
    if (level >= design.BattlePassRewards.size() || !design.BattlePassRewards[level]) return false;
    // The state changes only after every check has passed, so a false result leaves both the
    // record and `paid` untouched, and a second claim of the same level fails the Accepted test
    // above.
    states[index] = Number(Status::Collected);
    const auto& reward = design.BattlePassRewards[level];
    for (Json& entry : ResourceEntries((costTrack ? reward->CostReward : reward->FreeReward).get(), 1))
        paid.push_back(std::move(entry));
    return true;
}

// The season whose paid tier the product is, with the tier (true for the high one); none for another product.
std::pair<const GdsBattlePass*, bool> TierOf(const std::string& sku) {
    const auto& table = GdsManager::IdBattlePassDictionary;
    // An empty product id matches no season, even one whose tier field is empty too.
    if (!table || sku.empty()) return {nullptr, false};
    for (const std::string& id : table->Keys())
        if (const GdsBattlePass* design = Design(id)) {
            // The high tier is compared first, so a product named for both tiers of a season
            // counts as the high one.
            if (design->PayHighBpReward == sku) return {design, true};
            if (design->PayLowReward == sku) return {design, false};
        }
    return {nullptr, false};
}

// The resources of a product row's output, as a grant's rewards.
Json ProductYield(const std::string& sku) {
    // A product without a row yields an empty list rather than a refusal.
    const auto it = GdsManager::IdSkuDictionary.find(sku);
    return it != GdsManager::IdSkuDictionary.end() && it->second ? ResourceEntries(it->second->OutputMerge.get(), 1)
                                                                 : Json::array();
}

// Both members must exist, since reading a missing key of a const JSON object is undefined;
// NewRecord creates them.
Json StatusReply(const Json& record) {
    return Json{{"free_reward_status", record["battle_pass_free_reward_status"]},
                {"payed_reward_status", record["battle_pass_payed_reward_status"]}};
}

}  // namespace battle_pass_answers

Json BattlePassAnswers::SkuRows() {
    // Explicit arrays keep the JSON library from reading nested braces as objects. For an amount
    // of 50 the output below becomes [[[0, 0, ["u", ["p-gem", 50]]]]].
    const Json gems = Json::array({"u", Json::array({"p-gem", LowTierGems})});
    return Json{{LowTierSku, Json{{"id", LowTierSku},
                                  {"name", LowTierSku},
                                  {"currency", "$"},
                                  {"price", 0},
                                  {"output", Json::array({Json::array({Json::array({0, 0, gems})})})},
                                  {"free_claim", 1}}}};
}

void BattlePassAnswers::Serve(GameServer& server) {
    using namespace battle_pass_answers;
    // Every handler below captures this pointer by value, so they all work on the same seasons,
    // which live as long as the handlers do. Another call of Serve starts with its own empty set.
    auto held = std::make_shared<Held>();

    server.Reply("create_battle_pass", [held](const GameServer::Request& r) {
        const std::string id = RequestText(r, "battle_pass_id");
        const GdsBattlePass* design = Design(id);
        if (!design) return Refused(UnknownSeasonStatus);
        std::lock_guard lock(held->mutex);
        auto& seasons = held->byPlayer[RequestText(r, "player_id")];
        auto it = seasons.find(id);
        // A repeated create returns the season as it stands, with its progress, instead of
        // starting it anew.
        if (it == seasons.end()) it = seasons.emplace(id, NewRecord(*design)).first;
        return Json{{"battle_pass", it->second}};
    });

    for (const char* refresh : {"refresh_battle_pass", "refresh_battle_pass_task"})
        server.Reply(refresh, [held](const GameServer::Request& r) {
            std::lock_guard lock(held->mutex);
            const Json* record = held->Find(r);
            return record ? Json{{"battle_pass", *record}} : Refused(UnknownSeasonStatus);
        });

    server.Reply("claim_battle_pass_reward", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        Json* record = held->Find(r);
        const GdsBattlePass* design = Design(RequestText(r, "battle_pass_id"));
        if (!record || !design) return Refused(UnknownSeasonStatus);
        // The paid track's states advance with the level even before a tier is bought; this flag
        // alone keeps them from being claimed.
        const bool bought = (*record)["battle_pass_status"] == static_cast<int32_t>(BattlePassStatus::HaveGain);
        Json paid = Json::array();
        const auto quick = r.parameters.find("quick_collect");
        // A missing or non-boolean flag means a claim of a single reward.
        if (quick != r.parameters.end() && quick->is_boolean() && quick->get<bool>()) {
            bool any = false;
            for (size_t i = 0; i < design->BattlePassRewards.size(); ++i) {
                // Collect stands left of the `||` on purpose: with `any` first, the short circuit
                // would stop collecting after the first success.
                any = Collect(*record, *design, false, std::to_string(i), paid) || any;
                if (bought) any = Collect(*record, *design, true, std::to_string(i), paid) || any;
            }
            if (!any) return Refused(NotClaimableStatus);
        } else {
            const bool costTrack = RequestNumber(r, "type") == 1;
            if ((costTrack && !bought) || !Collect(*record, *design, costTrack, RequestText(r, "reward_index"), paid))
                return Refused(NotClaimableStatus);
        }
        Json reply = Paid(std::move(paid));
        // Added after collecting, so the client receives the states with the claimed levels
        // already marked.
        reply.update(StatusReply(*record));
        return reply;
    });

    server.Reply("claim_battle_pass_task_reward", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        Json* record = held->Find(r);
        const GdsBattlePass* design = Design(RequestText(r, "battle_pass_id"));
        if (!record || !design) return Refused(UnknownSeasonStatus);
        const std::string mission = CollectMission(*record, *design, r);
        if (mission.empty()) return Refused(NotClaimableStatus);
        const int32_t gained = MissionPoints(mission, design->Id);
        // Comes before the reply is built, which reports the level and the leftover points after
        // any climb, while gained_battle_pass_point is the mission's whole yield.
        AddPoints(*record, *design, gained);
        return Json{{"current_battle_pass_level", (*record)["battle_pass_level"]},
                    {"current_battle_pass_point", (*record)["battle_pass_point"]},
                    {"battle_pass_task_status", (*record)["battle_pass_task_status"]},
                    {"task_progress", (*record)["task_progress"]},
                    {"daily_task_progress", (*record)["daily_task_progress"]},
                    {"daily_task_status", (*record)["daily_task_status"]},
                    {"gained_battle_pass_point", gained}};
    });

    // A paid tier bought (a paid order) or claimed (a free product) opens the season's paid track on the held
    // record; the high tier also adds its points. Another product's grant is left to the answers before.
    const auto settle = [held](const std::string& player, const std::string& sku) -> std::optional<Json> {
        // No value means the product is no season tier and the earlier reply stands; any other
        // result, a refusal included, replaces that reply.
        const auto [design, high] = TierOf(sku);
        if (!design) return std::nullopt;
        std::lock_guard lock(held->mutex);
        auto& seasons = held->byPlayer[player];
        auto it = seasons.find(design->Id);
        // The player must have created the season before buying; a purchase does not create it.
        if (it == seasons.end()) return Refused(UnknownSeasonStatus);
        // Both tiers set the same status, so one purchase per season is accepted: the high tier is
        // refused after the low one, and its points cannot be added twice.
        if (it->second["battle_pass_status"] == static_cast<int32_t>(BattlePassStatus::HaveGain))
            return Refused(BoughtStatus);
        it->second["battle_pass_status"] = static_cast<int32_t>(BattlePassStatus::HaveGain);
        // HighRank is used here as an amount of points, not as a level; how far the pass rises
        // depends on the requirements. Rewards of levels already passed become claimable on the
        // paid track at once.
        if (high) AddPoints(it->second, *design, design->HighRank);
        return Paid(ProductYield(sku));
    };
    server.Follow("google_charge", [settle](const GameServer::Request& r, Json reply) {
        // The product id is taken out of the order's own JSON text, whereas the free claim below
        // names it directly.
        return settle(RequestText(r, "player_id"), OneTimePackageAnswers::OrderedSku(RequestText(r, "original_json")))
            .value_or(std::move(reply));
    });
    server.Follow("claim_free_sku", [settle](const GameServer::Request& r, Json reply) {
        return settle(RequestText(r, "player_id"), RequestText(r, "sku_id")).value_or(std::move(reply));
    });

    server.Reply("buy_battle_pass_level", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        Json* record = held->Find(r);
        const GdsBattlePass* design = Design(RequestText(r, "battle_pass_id"));
        if (!record || !design) return Refused(UnknownSeasonStatus);
        const auto levels = static_cast<int32_t>(design->BattlePassRewards.size());
        const int32_t level = (*record)["battle_pass_level"].get<int32_t>();
        // The level may equal the number of reward rows but not pass it: with 30 rows, level 29
        // can still rise to 30, which readies reward "29", and the next request is refused.
        if (level >= levels) return Refused(LastLevelStatus);
        (*record)["battle_pass_level"] = level + 1;
        ReadyUpTo(*record, static_cast<size_t>(levels), level + 1);
        // A bought level leaves the points towards the next level and the total as they were.
        Json reply{{"current_battle_pass_level", level + 1},
                   {"current_battle_pass_point", (*record)["battle_pass_point"]}};
        reply.update(StatusReply(*record));
        return reply;
    });
}

}  // namespace testsupport
