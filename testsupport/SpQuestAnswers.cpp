/*
 * Keeps a player's special quest progress as JSON under "sp_quests", keyed by set id, and decides
 * which fights that progress allows. A season choice creates the set's record, a fight begin is
 * tested against it, and a won fight writes the stage entry that refuses later begins. Choose
 * locks, loads and saves through the PlayerStore; BeginRefusal and EndFight work on the player
 * they are given, so locking and saving around them is up to the caller.
 */
#include "testsupport/SpQuestAnswers.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "testsupport/GameServer.h"
#include "testsupport/SessionAnswers.h"

namespace testsupport {

namespace sp_quest_answers {

using Json = nlohmann::ordered_json;

std::string TextAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Json Choose(PlayerStore& store, int64_t serverTime, const GameServer::Request& r) {
    const Json refused = Json{{"status", SpQuestAnswers::UnknownChoiceStatus}};
    const std::string playerId = TextAt(r.parameters, "player_id");
    const std::string setId = TextAt(r.parameters, "sp_quest_set_id");
    const std::string seasonId = TextAt(r.parameters, "season_id");
    const GdsSPQuestSets* set = OptionalRecord(GdsManager::IdSPQuestSetsDictionary, setId);
    // The set's window excludes both ends.
    if (!set || serverTime <= set->StartTime || serverTime >= set->EndTime ||
        std::ranges::find(set->SeasonLists, seasonId) == set->SeasonLists.end() ||
        !OptionalRecord(GdsManager::IdSPSeasonsDictionary, seasonId))
        return refused;
    // The lock spans load, change and save. Without it two choices at once could both read a count
    // of 2 and both store 3, losing one.
    std::lock_guard lock(store.Mutex());
    std::optional<Json> player = store.Load(playerId);
    if (!player) return refused;
    Json& sets = (*player)["sp_quests"];
    // Members of the wrong type are replaced here and below, because indexing a string, number or
    // array by key would throw.
    if (!sets.is_object()) sets = Json::object();
    Json& record = sets[setId];
    if (!record.is_object()) record = Json{{"id", setId}, {"select_ids", Json::object()}, {"stages", Json::object()}};
    Json& chosen = record["select_ids"];
    if (!chosen.is_object()) chosen = Json::object();
    const auto held = chosen.find(seasonId);
    // A count that is missing or not an integer starts from 0, so a first choice stores 1 and a
    // stored 2 becomes 3. The right side is evaluated before the left, so held is read before a
    // new key can invalidate it.
    chosen[seasonId] = (held != chosen.end() && held->is_number_integer() ? held->get<int64_t>() : 0) + 1;
    store.Save(playerId, *player);
    // The client reads nothing of it; the reply carries the set's record as kept.
    return Json{{"sp_quest", record}};
}

}  // namespace sp_quest_answers

nlohmann::ordered_json SpQuestAnswers::EndFight(nlohmann::ordered_json& player, const std::string& setId,
                                                const std::string& stageId, const std::string& mode, bool isWin,
                                                int32_t star) {
    using Json = nlohmann::ordered_json;
    const auto sets = player.find("sp_quests");
    if (sets == player.end() || !sets->is_object() || !sets->contains(setId) || !(*sets)[setId].is_object())
        return Json{{"status", UnknownChoiceStatus}};
    Json& record = (*sets)[setId];
    if (isWin) {
        if (!record["stages"].is_object()) record["stages"] = Json::object();
        // The whole stage record is replaced, so stars and fight counts of other modes are dropped
        // and a repeated win leaves the count at 1. BeginRefusal later reads the nonzero
        // "defaulted" as cleared.
        record["stages"][stageId] = Json{{"id", stageId},
                                         {"defaulted", 1},
                                         {"stars", Json{{mode, star}}},
                                         {"fight_times", Json{{mode, 1}}}};
    }
    return Json{{"sp_quest", record}};
}

bool SpQuestAnswers::IsSpQuestFight(const nlohmann::ordered_json& parameters) {
    return !sp_quest_answers::TextAt(parameters, "sp_quest_set_id").empty();
}

int32_t SpQuestAnswers::BeginRefusal(const nlohmann::ordered_json& player, const nlohmann::ordered_json& parameters) {
    const auto sets = player.find("sp_quests");
    const std::string setId = sp_quest_answers::TextAt(parameters, "sp_quest_set_id");
    if (sets == player.end() || !sets->is_object()) return UnknownChoiceStatus;
    const auto set = sets->find(setId);
    if (set == sets->end() || !set->is_object()) return UnknownChoiceStatus;
    const auto stages = set->find("stages");
    // Once the set is held, a missing stage list or stage entry means not yet cleared, so the
    // fight may start.
    if (stages == set->end() || !stages->is_object()) return 0;
    const auto stage = stages->find(sp_quest_answers::TextAt(parameters, "stage_id"));
    if (stage == stages->end() || !stage->is_object()) return 0;
    const auto defaulted = stage->find("defaulted");
    return defaulted != stage->end() && defaulted->is_number_integer() && defaulted->get<int64_t>() != 0
               ? StageClearedStatus
               : 0;
}

void SpQuestAnswers::Serve(GameServer& server, std::shared_ptr<PlayerStore> store, int64_t serverTime) {
    // The handler captures its own shared_ptr, so the store lives on after Serve returns, for as
    // long as the handler does.
    server.Reply("choose_sp_season", [store, serverTime](const GameServer::Request& request) {
        return sp_quest_answers::Choose(*store, serverTime, request);
    });
}

}  // namespace testsupport
