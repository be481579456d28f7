/*
 * Gives a player a challenge battle season and answers the battle requests about it. The login
 * side writes the season, the switch, the team and the energy into JSON the caller passes in. The
 * handlers registered by Serve keep no player: a refresh works out the season from the request's
 * time and builds it with the same function as the login, so both have the same shape.
 */
#include "testsupport/ChallengeBattleAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RankArenaAnswers.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

// Only a missing season or one whose view end has come is replaced, and the level then returns to
// 1. A held season without a view end counts as over.
void ChallengeBattleAnswers::AddLoginSeason(Json& player, int64_t serverTime) {
    // A season the player holds stays while its results are shown.
    if (const auto held = player.find("challenge_battle");
        held != player.end() && held->is_object() && held->value("view_end_time", int64_t{0}) > serverTime)
        return;
    Json stages = Json::object();
    for (int level = 1; level <= 3; ++level) {
        // One wave of the meadow view's boss formation, its monsters at the stage's level.
        const Json wave = Json::array({"form_line3", Json::array({"mon_slime", "mon_knight", "mon_imp"}),
                                       Json::array({level, level, level})});
        // The monsters travel as JSON text inside the JSON: level 2 gives a string holding one
        // wave whose level list is [2,2,2].
        stages[std::to_string(level)] = {{"id", std::to_string(level)},
                                         {"stage_level", level},
                                         {"battle_view_id", "view_meadow"},
                                         {"monsters", Json::array({wave}).dump()},
                                         {"defaulted", false}};
    }
    // The fight began an hour before serverTime, so it is already open at login.
    player["challenge_battle"] = Json{{"id", "dev"},
                                      {"fight_begin_time", serverTime - 3600},
                                      {"fight_end_time", serverTime + 7 * 86400},
                                      {"view_end_time", serverTime + SeasonViewSeconds},
                                      {"challenge_battle_id", SeasonId},
                                      {"stages", std::move(stages)},
                                      {"element_index", 0},
                                      {"element_value", 2},
                                      {"realm_index", 0},
                                      {"realm_value", 3},
                                      {"rule_index", 0}};
    player["challenge_battle_level"] = 1;
}

void ChallengeBattleAnswers::OpenChallengeBattle(Json& loginReply) {
    loginReply["function_config"][FunctionSwitch] = 1;
}

// Missing objects on the path are created; a team already there and the energy are overwritten on
// each call.
void ChallengeBattleAnswers::AddFighter(Json& player) {
    // The challenge battle's kind of special team.
    player["special_teams"]["3"]["0"] = RankArenaAnswers::SampleTeam("0");
    player["challenge_battle_energy"] = StartEnergy;
}

int64_t ChallengeBattleAnswers::SeasonStartAt(int64_t serverTime, int64_t time) {
    // A season runs from an hour before its start to its view end, and the next one starts then.
    const int64_t period = 3600 + SeasonViewSeconds;
    // Whole periods are counted from the first season's beginning. At serverTime +
    // SeasonViewSeconds exactly one period has passed, so the next start is returned; a second
    // earlier it is still serverTime. Earlier times also give serverTime.
    const int64_t past = time - (serverTime - 3600);
    return serverTime + (past > 0 ? past / period : 0) * period;
}

void ChallengeBattleAnswers::Serve(GameServer& server, int64_t serverTime) {
    // The season running at the request's time: the login's one until its view end, then those after it.
    server.Reply("refresh_challenge_battle", [serverTime](const GameServer::Request& r) {
        Json season = Json::object();
        const int64_t start = SeasonStartAt(serverTime, RequestNumber(r, "time"));
        AddLoginSeason(season, start);
        // A later season gets its own id from its start, the same for each request within that
        // period.
        if (start != serverTime) season["challenge_battle"]["id"] = "dev-" + std::to_string(start);
        return season;
    });
    server.Reply("challenge_battle_begin", [](const GameServer::Request&) { return Json{{"seed", Seed}}; });
    server.Reply("challenge_battle_end", [](const GameServer::Request& r) {
        const auto log = r.parameters.find("log");
        // A missing log, one that is not an object, or one without "IsWin" counts as a loss, which
        // is answered with an empty yield.
        const bool won = log != r.parameters.end() && log->is_object() && log->value("IsWin", false);
        Json yield = Json::array();
        if (won) {
            yield.push_back(Json::array({"u", Json::array({"p-food", WinFood})}));
            yield.push_back(Json::array({"u", Json::array({"p-exp", WinExp})}));
            yield.push_back(Json::array({"u", Json::array({"i-1115", WinCoins})}));
        }
        return Paid(std::move(yield));
    });
}

}  // namespace testsupport
