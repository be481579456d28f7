#include "testsupport/BattleLogAnswers.h"

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "features/battlelog/BattleLogCommands.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace battle_log_answers {

using Json = nlohmann::ordered_json;

// The kept logs, the newest first, and the number of the next log's id.
constexpr const char* LogsMember = "battle_logs";
constexpr const char* NextIdMember = "next_battle_log";
// The collection's ids, a player data member the login hands out.
constexpr const char* CollectedMember = "collected_battle_log_ids";

Json& Logs(Json& player) {
    Json& logs = player[LogsMember];
    if (!logs.is_array()) logs = Json::array();
    return logs;
}

Json& Collected(Json& player) {
    Json& ids = player[CollectedMember];
    if (!ids.is_object()) ids = Json::object();
    return ids;
}

// The logs of the list asked for that come after the paging log; all of them without one, none after a log the
// list does not hold.
Json Fetch(Json& player, const std::string& after, bool collected) {
    const Json& ids = Collected(player);
    Json logs = Json::array();
    bool past = after.empty();
    for (const Json& log : Logs(player)) {
        const std::string id = log.value("id", std::string());
        if (collected && !ids.contains(id)) continue;
        if (past)
            logs.push_back(log);
        else if (id == after)
            past = true;
    }
    return Json{{"logs", std::move(logs)}};
}

// Collects a kept log, or drops it from the collection, with the client's own codes: a log already collected,
// a full collection, a drop of a log not collected; a log the player does not keep is refused. The reply
// carries the collection as kept.
Json Collect(Json& player, const std::string& id, bool collect) {
    Json& ids = Collected(player);
    if (collect) {
        bool kept = false;
        for (const Json& log : Logs(player)) kept = kept || log.value("id", std::string()) == id;
        if (!kept) return Json{{"status", BattleLogAnswers::RefusedStatus}};
        if (ids.contains(id)) return Json{{"status", CollectBattleLogCommand::AlreadyCollected}};
        if (ids.size() >= static_cast<size_t>(BattleLogAnswers::MaxCollected))
            return Json{{"status", CollectBattleLogCommand::CollectionFull}};
        ids[id] = id;
    } else {
        if (!ids.contains(id)) return Json{{"status", CollectBattleLogCommand::NotCollected}};
        ids.erase(id);
    }
    return Json{{CollectedMember, ids}};
}

// The opponent a fight's log names: the player of its player list other than the owner; none without one.
std::string Opponent(const Json& log, const std::string& owner) {
    const auto players = log.find("PlayerInfoDic");
    if (players != log.end() && players->is_object())
        for (const auto& [id, info] : players->items())
            if (id != owner) return id;
    return std::string();
}

}  // namespace battle_log_answers

void BattleLogAnswers::Keep(nlohmann::ordered_json& player, const std::string& owner, const std::string& enemy,
                            nlohmann::ordered_json log, int64_t time) {
    using namespace battle_log_answers;
    const int64_t number = player.value(NextIdMember, int64_t{1});
    player[NextIdMember] = number + 1;
    Json& logs = Logs(player);
    logs.insert(logs.begin(), Json{{"id", "log_" + std::to_string(number)},
                                   {"log", std::move(log)},
                                   {"owner_player_id", owner},
                                   {"enemy_player_id", enemy},
                                   {"happen_time", time},
                                   {"flag", -1}});
    // The oldest uncollected logs go first once the list is full.
    const Json& ids = Collected(player);
    for (size_t i = logs.size(); logs.size() > MaxKept && i-- > 0;)
        if (!ids.contains(logs[i].value("id", std::string()))) logs.erase(logs.begin() + static_cast<ptrdiff_t>(i));
}

std::optional<nlohmann::ordered_json> BattleLogAnswers::KeptLog(const nlohmann::ordered_json& player,
                                                                const std::string& id) {
    const auto logs = player.find(battle_log_answers::LogsMember);
    if (id.empty() || logs == player.end() || !logs->is_array()) return std::nullopt;
    for (const nlohmann::ordered_json& log : *logs)
        if (log.is_object() && log.value("id", std::string()) == id)
            return std::optional<nlohmann::ordered_json>(std::in_place, log);
    return std::nullopt;
}

void BattleLogAnswers::EraseServerMembers(nlohmann::ordered_json& player) {
    player.erase(battle_log_answers::LogsMember);
    player.erase(battle_log_answers::NextIdMember);
}

void BattleLogAnswers::AddLoginMembers(nlohmann::ordered_json& loginReply) {
    loginReply["collected_battle_log_num"] = MaxCollected;
}

void BattleLogAnswers::Serve(GameServer& server, PlayerAccess access) {
    using namespace battle_log_answers;
    server.Reply("get_battle_logs", [access](const GameServer::Request& request) {
        const std::string after = RequestText(request, "log_id");
        const bool collected = request.parameters.value("is_collected", false);
        return access(RequestPlayer(request),
                      [&after, collected](Json& player) { return Fetch(player, after, collected); });
    });
    server.Reply("collect_battle_log", [access](const GameServer::Request& request) {
        const std::string id = RequestText(request, "log_id");
        const bool collect = request.parameters.value("collect", false);
        return access(RequestPlayer(request), [&id, collect](Json& player) { return Collect(player, id, collect); });
    });
    // The ranked and the tournament fights' logs are kept once their ends are accepted.
    for (const char* fightEnd : FightEnds)
        server.Follow(fightEnd, [access](const GameServer::Request& request, Json reply) {
            const auto log = request.parameters.find("log");
            if (reply.value("status", 0) != 0 || log == request.parameters.end() || !log->is_object()) return reply;
            const std::string owner = RequestPlayer(request);
            access(owner, [&](Json& player) {
                Keep(player, owner, Opponent(*log, owner), *log, RequestNumber(request, "time"));
                return Json::object();
            });
            return reply;
        });
    // A flag change names its records by id: the kept logs among them take the flag (a report read); the other
    // kinds of record are the player's own.
    server.Reply("change_flag", [access](const GameServer::Request& request) {
        const auto ids = request.parameters.find("ids");
        if (ids == request.parameters.end() || !ids->is_array()) return Json::object();
        const int64_t flag = RequestNumber(request, "flag");
        return access(RequestPlayer(request), [&](Json& player) {
            for (Json& log : Logs(player))
                for (const Json& id : *ids)
                    if (id.is_string() && log.value("id", std::string()) == id.get<std::string>()) log["flag"] = flag;
            return Json::object();
        });
    });
}

}  // namespace testsupport
