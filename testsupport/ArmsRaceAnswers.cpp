/*
 * Registers three handlers on the server. The refresh and the claim reach the player's stored JSON
 * through the access and share one helper that creates the race record when it is missing, so
 * either command may come first and both work on the same record. The ranking is a fixed table in
 * which only the asker's id varies, and it neither reads nor changes a stored player.
 */
#include "testsupport/ArmsRaceAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RankingAnswers.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace arms_race_answers {

std::string BaseId(const GameServer::Request& request) {
    const auto it = request.parameters.find("base_id");
    return it != request.parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The player's record of the race, made on first ask.
Json& Race(Json& player, const std::string& id) {
    // A player without races yields null here, which becomes an object before the id is looked up.
    Json& races = player["arms_races"];
    if (!races.is_object()) races = Json::object();
    // Only level "0" starts claimable. The returned reference points into the player, and adding
    // another race can move it, because ordered_json keeps an object's members in a vector.
    if (!races.contains(id))
        races[id] = Json{{"id", id},         {"multi_rewards", {{"0", 1}}}, {"score", 150},       {"view_end_time", 0},
                         {"draw_score", 40}, {"exchange_score", 60},        {"acquire_score", 50}};
    return races[id];
}

// The level states of the race's record (ScheduledTaskStatus).
constexpr int32_t kAccepted = 1;
constexpr int32_t kCollected = 3;

}  // namespace arms_race_answers

void ArmsRaceAnswers::Serve(GameServer& server) { Serve(server, MemoryPlayers()); }

void ArmsRaceAnswers::Serve(GameServer& server, PlayerAccess access) {
    using namespace arms_race_answers;

    server.Reply("refresh_arms_race", [access](const GameServer::Request& r) {
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            return Json{{"arms_race", Race(player, BaseId(r))}};
        });
    });
    server.Reply("get_arms_race_ranking_info", [](const GameServer::Request& r) {
        const std::string self = RequestPlayer(r);
        return Json{{"player_rank_list", Json::array({RankingAnswers::PlayerEntry("s1", "Aster", "900", 1700000000),
                                                      RankingAnswers::PlayerEntry("s2", "Birch", "400", 1700003600),
                                                      RankingAnswers::PlayerEntry(self, "You", "150", 1700007200)})},
                    {"ranking", 2},
                    {"score", 150}};
    });
    server.Reply("claim_arms_race_rewards", [access](const GameServer::Request& r) {
        const std::string level = std::to_string(RequestNumber(r, "index"));
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            Json& race = Race(player, BaseId(r));
            // A level missing from the record reads as 0. Level 0 goes from 1 to 3 on its first
            // claim, so a second one finds 3 and is refused.
            if (race["multi_rewards"].value(level, 0) != kAccepted) return Json{{"status", RefusedStatus}};
            race["multi_rewards"][level] = kCollected;
            grants = Json::array({Json::array({"u", Json::array({"p-food", 500})})});
            return Paid(grants);
        });
    });
}

}  // namespace testsupport
