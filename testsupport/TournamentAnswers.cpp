#include "testsupport/TournamentAnswers.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RankArenaAnswers.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

namespace tournament_answers {

using Json = nlohmann::ordered_json;

// The tournament's "already signed up" result code.
constexpr int32_t AlreadyAppliedStatus = 1404;

struct Entry {
    bool applied = false;
    int32_t fights = 0;
    int32_t score = 0;
};

class Entries {
public:
    // False when the player had signed up already.
    bool Apply(const std::string& player) {
        std::lock_guard lock(mutex_);
        Entry& entry = entries_[player];
        if (entry.applied) return false;
        entry.applied = true;
        return true;
    }
    // Counts the fight and adds its score; true for the player's first fight.
    bool Fought(const std::string& player, int32_t score) {
        std::lock_guard lock(mutex_);
        Entry& entry = entries_[player];
        entry.score += score;
        return ++entry.fights == 1;
    }
    // Unranked and without a score before the first fight; then first, with the sum of the scores.
    Json Data(const std::string& player) {
        std::lock_guard lock(mutex_);
        const Entry& entry = entries_[player];
        const bool ranked = entry.fights > 0;
        return Json{{"rank", ranked ? 0 : -1},
                    {"score", ranked ? entry.score : -1},
                    {"rank_number", ranked ? 1 : 0},
                    {"defense_score", 0},
                    {"grade", ""}};
    }

private:
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

// A record of the season's arena between the player and the bot, seen by nobody yet.
Json Record(const std::string& id, const std::string& attacker, int64_t time, bool won, int32_t score) {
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
    loginReply["function_started"][BattleLogSwitch] = true;
}

void TournamentAnswers::Serve(GameServer& server) {
    using namespace tournament_answers;
    auto entries = std::make_shared<Entries>();
    server.Reply("get_tournament_data", [entries](const GameServer::Request& request) {
        return entries->Data(RequestText(request, "player_id"));
    });
    server.Reply("get_tournament_rank_list", Json{{"my_rank", -1}, {"my_score", -1}, {"rank_list", Json::array()}});
    server.Reply("tournament_apply", [entries](const GameServer::Request& request) {
        return entries->Apply(RequestText(request, "player_id")) ? Json::object()
                                                                 : Json{{"status", AlreadyAppliedStatus}};
    });
    server.Reply("tournament_search", [](const GameServer::Request&) {
        return Json{
            {"last_client_version", "0"}, {"win_score", WinScore}, {"target", RankArenaAnswers::BotTarget("3")}};
    });
    server.Reply("tournament_fight_begin", Json{{"seed", FightSeed}});
    server.Reply("tournament_fight_end", [entries, &server](const GameServer::Request& request) {
        const std::string player = RequestText(request, "player_id");
        const int64_t time = RequestNumber(request, "time");
        const auto log = request.parameters.find("log");
        const bool won = log != request.parameters.end() && log->is_object() && log->value("IsWin", false);
        const int32_t kills = won ? WinKillScore : 0, difficulty = won ? DifficultyScore : 0;
        const bool first = entries->Fought(player, kills + difficulty);
        const std::string id = player + "-" + std::to_string(time);
        server.Push("push_arena_defence_record",
                    Json{{"record", Record(id + "-a", player, time, won, kills + difficulty)}}, request.connection);
        if (first)
            server.Push("push_arena_defence_record",
                        Json{{"record", Record(id + "-d", RankArenaAnswers::BotId, time, true, 0)}},
                        request.connection);
        return Json{{"defeat_enemies_score", kills}, {"difficulty_score", difficulty}};
    });
    server.Reply("tournament_revive", Json::object());
}

}  // namespace testsupport
