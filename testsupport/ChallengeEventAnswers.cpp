/*
 * Answers a game's challenge event requests by reading and changing the player's JSON record
 * directly. AddEvent puts the event record into the player; a fight then passes BeginRefusal, has
 * its event id stored by KeepEvent, and is settled by EndFight, which updates the best scores and
 * cleared stages. The two queries registered in Serve read those same scores back, so a result
 * shows up in the next standing asked for. Which stages belong to a mode comes from the design
 * tables, through the mode's province, and not from the player. Refusals are returned as a status
 * code, with 0 meaning accepted.
 */
#include "testsupport/ChallengeEventAnswers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "features/challengeevent/ClearModeTeamsCommand.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The reply keys of the six score parts, in the order of the score tables.
constexpr const char* kScoreKeys[6] = {"challenge_event_es", "challenge_event_hs", "challenge_event_ts",
                                       "challenge_event_ms", "challenge_event_cp", "challenge_event_rs"};

// Gives an empty string when the object lacks the key, holds another type there, or is no object
// at all, so callers can treat "absent" and "empty" alike.
std::string EventText(const Json& object, const char* key) {
    const auto it = object.is_object() ? object.find(key) : object.end();
    return object.is_object() && it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads integers only: a missing key, a fraction or a number written as text gives 0. Window
// checks and scores therefore see 0 for a field that was not stored.
int64_t EventNumber(const Json& object, const char* key) {
    const auto it = object.is_object() ? object.find(key) : object.end();
    return object.is_object() && it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The player's record of an event; none when the player has none.
const Json* EventRecord(const Json& player, const std::string& id) {
    // The key is tested before indexing because operator[] on a const JSON object must not be
    // given a missing key.
    if (!player.is_object() || !player.contains("challenge_events")) return nullptr;
    const Json& events = player["challenge_events"];
    return events.is_object() && events.contains(id) ? &events[id] : nullptr;
}

// The stages of mode `index` of the event; none for a mode or province the tables lack.
const std::vector<std::string>* ModeStages(const std::string& eventId, int64_t index) {
    const GdsChallengeEvent* design = OptionalRecord(GdsManager::IdChallengeEventDictionary, eventId);
    // The signed index is checked against both bounds before the cast to size_t, since a negative
    // one, such as the -1 EndFight passes when it finds no design, would turn into a huge
    // position.
    if (!design || index < 0 || index >= static_cast<int64_t>(design->ChallengeModes.size())) return nullptr;
    const auto& mode = design->ChallengeModes[static_cast<size_t>(index)];
    const GdsProvince* province = mode ? OptionalRecord(GdsManager::IdProvinceDictionary, mode->Province) : nullptr;
    return province ? &province->Stages : nullptr;
}

// A stage counts as cleared once its entry has a nonzero "defaulted"; EndFight writes 3 there on
// the first win. A stage that was only lost has a score but no entry here.
bool StageCleared(const Json& record, const std::string& stageId) {
    const Json* stages = record.contains("stages") ? &record["stages"] : nullptr;
    return stages && stages->is_object() && stages->contains(stageId) &&
           EventNumber((*stages)[stageId], "defaulted") != 0;
}

// The player's score in a mode: the best totals of its stages added up.
int64_t ModeScore(const Json& record, const std::vector<std::string>& stages) {
    int64_t score = 0;
    const Json* best = record.contains("score_per_stage") ? &record["score_per_stage"] : nullptr;
    // A stage never fought adds 0. With bests of 2400 and 800 on two stages the mode's score is
    // 3200.
    if (best && best->is_object())
        for (const std::string& stage : stages) score += EventNumber(*best, stage.c_str());
    return score;
}

// A query's refusal: no record of the event, or a time outside its view window (its bounds pass).
int32_t QueryRefusal(const Json* record, int64_t time) {
    // The null test must come first, as the window is read from the record.
    if (!record) return ChallengeEventAnswers::NoEventStatus;
    if (time < EventNumber(*record, "view_start_time") || time > EventNumber(*record, "view_end_time"))
        return ChallengeEventAnswers::NoEventStatus;
    return 0;
}

// The id inside the copy is rewritten so that it matches the key the team is stored under.
Json TeamCopy(const Json& team, const std::string& id) {
    Json copy = team;
    copy["id"] = id;
    return copy;
}

}  // namespace

// Calling this again is harmless to a running event: the record and its scores stay until the view
// end lies before serverTime, and then a fresh, empty one replaces it.
void ChallengeEventAnswers::AddEvent(Json& player, int64_t serverTime) {
    Json& events = player["challenge_events"];
    if (!events.is_object()) events = Json::object();
    // A record whose view window has passed is dropped by the client; the event runs again from now.
    if (!events.contains(EventId) || EventNumber(events[EventId], "view_end_time") < serverTime) {
        // All four times derive from serverTime. At 1000000 the view opens at 913600, fighting
        // runs from 996400 to 1601200, and the view ends at 1687600.
        const int64_t fightStart = serverTime - FightLead, fightEnd = fightStart + FightSpan;
        events[EventId] = Json{{"view_start_time", serverTime - ViewLead},
                               {"fight_start_time", fightStart},
                               {"fight_end_time", fightEnd},
                               {"view_end_time", fightEnd + ViewTail},
                               {"stages", Json::object()},
                               {"score_per_stage", Json::object()}};
    }
    // The modes' teams, shared by every challenge event, start as the starting team.
    const Json* start = player.contains("teams") && player["teams"].contains("0") ? &player["teams"]["0"] : nullptr;
    // A player without a starting team still gets the event record, but no mode teams.
    if (!start) return;
    Json& teams = player["special_teams"]["0"];
    if (!teams.is_object()) teams = Json::object();
    for (const char* mode : {"0", "1"})
        if (!teams.contains(mode)) teams[mode] = TeamCopy(*start, mode);
}

bool ChallengeEventAnswers::IsChallengeFight(const Json& parameters) {
    return !EventText(parameters, "challenge_event_id").empty();
}

// The checks run from the event to the window to the stage, so the first one that fails decides
// the status the client sees. Both ends of the fight window are accepted, and a time past the end
// is answered like an unknown event.
int32_t ChallengeEventAnswers::BeginRefusal(const Json& player, const Json& parameters, int64_t time) {
    const std::string eventId = EventText(parameters, "challenge_event_id"),
                      stageId = EventText(parameters, "stage_id");
    const Json* record = EventRecord(player, eventId);
    const GdsChallengeEvent* design = OptionalRecord(GdsManager::IdChallengeEventDictionary, eventId);
    if (!record || !design) return NoEventStatus;
    if (time < EventNumber(*record, "fight_start_time")) return NotBegunStatus;
    if (time > EventNumber(*record, "fight_end_time")) return NoEventStatus;
    const int32_t mode = design->GetModesIndexByStageId(stageId);
    const std::vector<std::string>* stages = ModeStages(eventId, mode);
    if (!stages) return StageLockedStatus;
    // The stages of a mode open one after another; a cleared one may be fought again.
    const auto at = std::find(stages->begin(), stages->end(), stageId);
    // The first stage has no predecessor, and testing for it first also keeps at - 1 from stepping
    // before the list.
    if (at != stages->begin() && !StageCleared(*record, *(at - 1))) return StageLockedStatus;
    return 0;
}

// A fight outside the event is left without the key; EndFight later finds the event through it.
void ChallengeEventAnswers::KeepEvent(Json& fight, const Json& parameters) {
    if (const std::string id = EventText(parameters, "challenge_event_id"); !id.empty())
        fight["challenge_event_id"] = id;
}

Json ChallengeEventAnswers::EndFight(Json& player, const Json& fight, bool won, int64_t time, const Json& yield) {
    const std::string eventId = EventText(fight, "challenge_event_id"), stageId = EventText(fight, "stage_id");
    // Checked through the const lookup before indexing, because operator[] on the mutable player
    // would create an empty record for an unknown event.
    if (!EventRecord(player, eventId)) return Json{{"status", NoEventStatus}};
    Json& record = player["challenge_events"][eventId];
    // Measured against the view end, not the fight end, so a fight begun just before fighting
    // closes can still be scored.
    if (time > EventNumber(record, "view_end_time")) return Json{{"status", EndedStatus}};
    const int32_t* scores = won ? WonScores : LostScores;
    Json reply = Json{{"yield_result", won ? yield : Json::array()}, {"province_yield", Json::array()}};
    int64_t total = 0;
    for (size_t i = 0; i < 6; ++i) {
        reply[kScoreKeys[i]] = scores[i];
        // With the tables in the header a win totals 2400 and a loss 800.
        total += scores[i];
    }
    Json& best = record["score_per_stage"];
    if (!best.is_object()) best = Json::object();
    // Only a higher total replaces the best, so a loss after a win leaves 2400 in place, while a
    // loss on a stage without a score records 800.
    if (total > EventNumber(best, stageId.c_str())) best[stageId] = total;
    if (won) {
        Json& stages = record["stages"];
        if (!stages.is_object()) stages = Json::object();
        // Must be read before the stage entry is written below, or no win would count as the
        // first.
        const bool first = !StageCleared(record, stageId);
        if (first)
            stages[stageId] =
                Json{{"id", stageId}, {"defaulted", 3}, {"stars", Json::object()}, {"fight_times", Json::object()}};
        reply["stage"] = stages[stageId];
        // The first clear of a mode's last stage pays its province's first-finish reward.
        const GdsChallengeEvent* design = OptionalRecord(GdsManager::IdChallengeEventDictionary, eventId);
        // Without a design the mode is -1, which makes ModeStages return null; a non-null list
        // thus proves that the design and its mode exist for the lookup that follows.
        const int32_t mode = design ? design->GetModesIndexByStageId(stageId) : -1;
        const std::vector<std::string>* list = ModeStages(eventId, mode);
        const GdsProvince* province =
            list ? OptionalRecord(GdsManager::IdProvinceDictionary, design->ChallengeModes[mode]->Province) : nullptr;
        const int64_t gems =
            first && province && list->back() == stageId && province->FirstFinishYieldProvince
                ? province->FirstFinishYieldProvince->GetYieldValueWithAttrEnum(PlayerResourceEnum::Gem)
                : 0;
        // The arrays are spelled out because a braced list of pairs that start with a string would
        // become a JSON object. For 50 gems the value is [["u", ["p-gem", 50]]].
        if (gems > 0) reply["province_yield"] = Json::array({Json::array({"u", Json::array({"p-gem", gems})})});
    }
    return reply;
}

void ChallengeEventAnswers::Serve(GameServer& server, PlayerAccess access) {
    // A special kind's teams emptied once their mode is over: heroes, troops and items; id, name and formation
    // stay. Refused when the player has no teams of the kind, or none of them holds a hero.
    server.Reply("clear_special_teams", [access](const GameServer::Request& r) {
        const std::string kind = RequestText(r, "team_type");
        return access(RequestPlayer(r), [&](Json& player, Json&) -> Json {
            const auto special = player.find("special_teams");
            // Every level is tested before it is indexed, so a refused request adds no empty
            // entries to the player.
            if (kind.empty() || special == player.end() || !special->is_object() || !special->contains(kind) ||
                !(*special)[kind].is_object())
                return Json{{"status", ClearSpecialTeamCommand::NoSuchTeams}};
            Json& teams = (*special)[kind];
            const bool anyHero = std::ranges::any_of(teams.items(), [](const auto& team) {
                const Json& heroes = team.value().is_object() ? team.value().value("heroes", Json()) : Json();
                return heroes.is_object() && std::ranges::any_of(heroes.items(), [](const auto& slot) {
                           // A slot holding an empty string counts as having no hero.
                           return slot.value().is_string() && !slot.value().template get<std::string>().empty();
                       });
            });
            if (!anyHero) return Json{{"status", ClearSpecialTeamCommand::NothingToClear}};
            // The members are set to empty objects, not erased, so each cleared team keeps all
            // four keys.
            for (auto& [id, team] : teams.items())
                if (team.is_object())
                    for (const char* member : {"heroes", "troops", "items", "item_num"}) team[member] = Json::object();
            return Json{{"team_type", kind}};
        });
    });
    // The self info and the leaderboard: the player's own score and rank in the mode asked for.
    const auto standing = [access](const GameServer::Request& r, bool board) {
        // Serves both queries; board selects the longer reply with the player list. The window is
        // tested against the time sent in the request.
        return access(RequestPlayer(r), [&](Json& player, Json&) -> Json {
            const std::string eventId = RequestText(r, "challenge_event_id");
            const Json* record = EventRecord(player, eventId);
            if (const int32_t refused = QueryRefusal(record, RequestNumber(r, "time")); refused != 0)
                return Json{{"status", refused}};
            const std::vector<std::string>* stages = ModeStages(eventId, RequestNumber(r, "index"));
            const int64_t score = stages ? ModeScore(*record, *stages) : 0;
            // A score of 0 means not ranked: rank and score are both sent as -1 and the list stays
            // empty. Any positive score gives rank 0, as the player is the sole entry.
            const int64_t rank = score > 0 ? 0 : -1;
            if (!board) return Json{{"rank", rank}, {"score", score > 0 ? score : -1}};
            Json rows = Json::array();
            if (score > 0)
                rows.push_back(Json{{"player_id", EventText(player, "id")},
                                    {"name", EventText(player, "nickname")},
                                    {"level", EventNumber(player, "level")},
                                    {"avatar", EventText(player, "avatar")},
                                    {"score", score},
                                    {"rank", 0}});
            return Json{{"my_rank", rank}, {"my_score", score > 0 ? score : -1}, {"player_list", rows}};
        });
    };
    server.Reply("get_challenge_event_self_info",
                 [standing](const GameServer::Request& r) { return standing(r, false); });
    server.Reply("get_challenge_event_leaderboard",
                 [standing](const GameServer::Request& r) { return standing(r, true); });
}

}  // namespace testsupport
