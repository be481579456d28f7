/*
 * Answers the tournament commands from a player record that is reached only through `access`,
 * which runs a change on the record and returns its reply. One Serve brings its own in-memory
 * records, the other uses the caller's. The sign-up fills the day's fights, a fight begin renews
 * them when due and spends one, and a fight end adds its score to the EntryMember object, from
 * which the standing is read. Pushes are made after `access` has returned, outside the change.
 */
#include "testsupport/TournamentAnswers.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/HeroAnswers.h"
#include "testsupport/RankArenaAnswers.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

namespace tournament_answers {

using Json = nlohmann::ordered_json;

// The tournament's "already signed up" result code.
constexpr int32_t AlreadyAppliedStatus = 1404;

// The player's standing in its server member: the fights fought and their scores' sum.
constexpr const char* EntryMember = "tournament_entry";

// Unranked and without a score before the first fight; then first, with the sum of the scores.
Json Standing(const Json& player) {
    // `value` throws on anything but an object, so the record must be one; InMemory makes sure of
    // it. A missing entry reads as no fights.
    const Json entry = player.value(EntryMember, Json::object());
    const int32_t fights = entry.value("fights", 0), score = entry.value("score", 0);
    // Fights decide, not points: a player whose only fight was lost holds rank 0 with score 0, not
    // -1.
    const bool ranked = fights > 0;
    return Json{{"rank", ranked ? 0 : -1},
                {"score", ranked ? score : -1},
                {"rank_number", ranked ? 1 : 0},
                {"defense_score", 0},
                {"grade", ""}};
}

// The sample's fight recoveries: seconds after the fight start, and the fights each gives for the day.
constexpr std::pair<int64_t, int32_t> Recoveries[] = {{0, 5}, {86'400, 5}};

// The recoveries due by `time`, as the client applies them: each gives its day's fights and points the player
// at the next one (the last one stays pointed at).
void Recover(Json& player, int64_t time) {
    // Stops one short of the end because each step needs the entry after it.
    for (size_t i = 0; i + 1 < std::size(Recoveries); ++i) {
        const int64_t at = TournamentAnswers::FightStart + Recoveries[i].first;
        // Only the recovery the player points at can apply, which keeps it from being given twice.
        // Pointing at 2'082'758'400, a fight one second later sets 5 fights and moves the pointer
        // to 2'082'844'800; at that very instant nothing is due yet.
        if (player.value("tournament_fight_times_recover_time", int64_t{0}) != at || at >= time) continue;
        // Sets the count instead of adding to it, so unspent fights do not carry over.
        player["tournament_fight_times"] = Recoveries[i].second;
        player["tournament_fight_times_recover_time"] = TournamentAnswers::FightStart + Recoveries[i + 1].first;
    }
}

// The players' records of the answers that keep them in memory.
TournamentAnswers::PlayerAccess InMemory() {
    struct Players {
        std::mutex mutex;
        std::map<std::string, Json> records;
    };
    // Serve copies the access into several handlers; the shared pointer makes the copies work on
    // the same records and mutex.
    auto players = std::make_shared<Players>();
    return [players](const std::string& player, const TournamentAnswers::Change& change) {
        // Held while the change runs, so a change must not call the access again: it would
        // deadlock.
        std::lock_guard lock(players->mutex);
        // An unknown player gets a null record here, made an object on the next line, so this
        // access refuses nobody.
        Json& record = players->records[player];
        if (!record.is_object()) record = Json::object();
        return change(record);
    };
}

// A record of the season's arena between the player and the bot, seen by nobody yet.
Json Record(const std::string& id, const std::string& attacker, int64_t time, bool won, int32_t score) {
    // The target is the bot whichever side attacked; "attacker_id" tells the two kinds apart.
    // `won` is seen from the player's side, so a defence that held is passed as true.
    return Json{{"target", RankArenaAnswers::BotId},
                {"name", RankArenaAnswers::BotName},
                {"avatar", ""},
                {"level", 1},
                {"time", time},
                {"win", won},
                {"flag", -1},
                {"id", id},
                {"arena_id", TournamentAnswers::ArenaId},
                {"laurel_change", score},
                {"attacker_id", attacker},
                {"is_revenge", false},
                {"revenge_times", 0}};
}

}  // namespace tournament_answers

void TournamentAnswers::OpenBattleLogs(nlohmann::ordered_json& loginReply) {
    // Creates "function_started" when the reply has none.
    loginReply["function_started"][BattleLogSwitch] = true;
}

void TournamentAnswers::AddDefenceTeam(nlohmann::ordered_json& player) {
    using Json = nlohmann::ordered_json;
    // Replaces a team already standing under this key, so a later call would undo the player's own
    // changes to it.
    player["arena_teams"][DefenceTeam] = Json{{"id", DefenceTeam},
                                              {"name", ""},
                                              {"heroes", {{"0", "h1"}, {"1", HeroAnswers::GrowHero}}},
                                              {"troops", {{"0", "t1"}, {"1", HeroAnswers::GrowTroop}}},
                                              {"items", Json::object()},
                                              {"item_num", Json::object()},
                                              {"formation", ""}};
}

void TournamentAnswers::EraseServerMembers(nlohmann::ordered_json& player) {
    // Only the standing is taken out. The sign-up time, the fights with their recovery time and
    // the defeats stay, since the login hands them out.
    player.erase(tournament_answers::EntryMember);
}

void TournamentAnswers::Serve(GameServer& server) { Serve(server, tournament_answers::InMemory()); }

void TournamentAnswers::Serve(GameServer& server, PlayerAccess access) {
    using namespace tournament_answers;
    server.Reply("get_tournament_data", [access](const GameServer::Request& request) {
        return access(RequestText(request, "player_id"), [](Json& player) { return Standing(player); });
    });
    server.Reply("get_tournament_rank_list", Json{{"my_rank", -1}, {"my_score", -1}, {"rank_list", Json::array()}});
    // Signed up once a season: the sign-up's time is the player's, which the login hands out again.
    server.Reply("tournament_apply", [access](const GameServer::Request& request) {
        const int64_t time = RequestNumber(request, "time");
        return access(RequestText(request, "player_id"), [time](Json& player) {
            // A missing time reads as 0, which is not signed up. The request's own time is what
            // gets stored, so it counts as a sign-up only when it lies after ViewStart.
            if (player.value("tournament_apply_time", int64_t{0}) > ViewStart)
                return Json{{"status", AlreadyAppliedStatus}};
            player["tournament_apply_time"] = time;
            player["tournament_fight_times"] = Recoveries[0].second;
            // Points at the first recovery, FightStart + 0, so the first fight begun after
            // FightStart sets the count to 5 once more before spending.
            player["tournament_fight_times_recover_time"] = FightStart + Recoveries[0].first;
            return Json::object();
        });
    });
    server.Reply("tournament_search", [](const GameServer::Request&) {
        return Json{
            {"last_client_version", "0"}, {"win_score", WinScore}, {"target", RankArenaAnswers::BotTarget("3")}};
    });
    // A fight spends one of the day's fights.
    server.Reply("tournament_fight_begin", [access](const GameServer::Request& request) {
        const int64_t time = RequestNumber(request, "time");
        return access(RequestText(request, "player_id"), [time](Json& player) {
            // Has to come before the spending: the other way round, a recovery would give the
            // spent fight back. With one due, 0 becomes 5 and then 4.
            Recover(player, time);
            // Stops at 0; a player with no fights left still gets a seed.
            player["tournament_fight_times"] = std::max(0, player.value("tournament_fight_times", 0) - 1);
            return Json{{"seed", FightSeed}};
        });
    });
    server.Reply("tournament_fight_end", [access, &server](const GameServer::Request& request) {
        const std::string player = RequestText(request, "player_id");
        const int64_t time = RequestNumber(request, "time");
        const auto log = request.parameters.find("log");
        // A missing log, or one that is not an object, counts as a lost fight.
        const bool won = log != request.parameters.end() && log->is_object() && log->value("IsWin", false);
        // A win adds 12 + 8 = 20 to the sum, a loss 0: two wins and a loss make 40 over three
        // fights.
        const int32_t kills = won ? WinKillScore : 0, difficulty = won ? DifficultyScore : 0;
        bool first = false;
        // Captures by reference, which works because the access runs the change before it returns;
        // `first` is set in there and read after it.
        Json reply = access(player, [&](Json& record) {
            if (!won) record["tournament_fail_times"] = record.value("tournament_fail_times", 0) + 1;
            Json& entry = record[EntryMember];
            if (!entry.is_object()) entry = Json::object();
            entry["score"] = entry.value("score", 0) + kills + difficulty;
            entry["fights"] = entry.value("fights", 0) + 1;
            // Tested after the count goes up, so it holds for the first fight end only, won or
            // lost.
            first = entry["fights"] == 1;
            return Json{{"defeat_enemies_score", kills}, {"difficulty_score", difficulty}};
        });
        // An access may answer with a status instead, as for a player it does not hold; then no
        // record is pushed.
        if (reply.value("status", 0) != 0) return reply;
        // The suffixes "-a" and "-d" keep the attack and the defence record of the same fight
        // apart.
        const std::string id = player + "-" + std::to_string(time);
        server.Push("push_arena_defence_record",
                    Json{{"record", Record(id + "-a", player, time, won, kills + difficulty)}}, request.connection);
        if (first)
            server.Push("push_arena_defence_record",
                        Json{{"record", Record(id + "-d", RankArenaAnswers::BotId, time, true, 0)}},
                        request.connection);
        return reply;
    });
    server.Reply("tournament_revive", [access](const GameServer::Request& request) {
        return access(RequestText(request, "player_id"), [](Json& player) {
            player["tournament_fail_times"] = 0;
            return Json::object();
        });
    });
}

}  // namespace testsupport
