/*
 * Answers the leaderboard commands from fixed sample data, keeping no state between requests.
 * Serve registers the handlers, which build their replies from the same short leader and alliance
 * lists, so the boards, the ranking page and the reward lists agree on who leads. The numeric rank
 * type of a request decides between player and alliance data and picks the board; a request
 * without one gets the first player board.
 */
#include "testsupport/RankingAnswers.h"

#include <string>

#include "testsupport/GameServer.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

int64_t RankType(const GameServer::Request& request) {
    const auto it = request.parameters.find("rank_type");
    return it != request.parameters.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

std::string Text(const GameServer::Request& request, const char* key) {
    const auto it = request.parameters.find(key);
    return it != request.parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Clears bit 1 and tests the rest, so types 0 and 2 are player boards, while 1, 3 and any other
// value count as alliance boards.
bool PlayerKind(int64_t rankType) { return (rankType & ~int64_t{2}) == 0; }

Json Leaders() {
    return Json::array({RankingAnswers::PlayerEntry("s1", "Aster", "12", 1700000000),
                        RankingAnswers::PlayerEntry("s2", "Birch", "9", 1700003600)});
}
Json Alliances() { return Json::array({RankingAnswers::AllianceEntry("a9", "Loopback Lions", "1200", 1700000000)}); }

}  // namespace

Json RankingAnswers::PlayerEntry(const std::string& id, const std::string& name, const std::string& score,
                                 int64_t time) {
    return Json{{"id", id},       {"name", name},   {"avatar", ""}, {"level", 10},
                {"score", score}, {"stage_id", ""}, {"time", time}};
}

// Searches the sample leaders only, so the asking player that get_ranking_info appends is not
// found here.
std::optional<Json> RankingAnswers::RankedPlayer(const std::string& id) {
    for (const Json& entry : Leaders())
        if (entry.value("id", std::string()) == id) return entry;
    return std::nullopt;
}

Json RankingAnswers::AllianceEntry(const std::string& id, const std::string& name, const std::string& score,
                                   int64_t time) {
    return Json{{"id", id},       {"name", name}, {"icon", "0"},   {"flag", "0"},
                {"score", score}, {"time", time}, {"use_time", 0}, {"titan_level", 0}};
}

void RankingAnswers::Serve(GameServer& server) {
    server.Reply("get_rank_list", [](const GameServer::Request& r) {
        const bool players = PlayerKind(RankType(r));
        // Bit 1 picks the second board of a kind: type 0 gives "1", 2 gives "3", 1 gives "2" and 3
        // gives "4".
        const Json boards = (RankType(r) & 2) ? Json::array({players ? "3" : "4"}) : Json::array({players ? "1" : "2"});
        Json leaders = Json::object();
        for (const Json& board : boards) leaders[board.get<std::string>()] = players ? Leaders()[0] : Alliances()[0];
        return Json{{players ? "player_ranks" : "alliance_ranks", leaders}, {"indexes", boards}};
    });
    server.Reply("get_ranking_info", [](const GameServer::Request& r) {
        const bool players = PlayerKind(RankType(r));
        Json list = Leaders();
        // The asking player goes in after the two leaders, at index 2, which is the zero-based
        // "ranking" sent below; an alliance request gets -1 and an empty player list instead.
        list.push_back(PlayerEntry(Text(r, "player_id"), "You", "5", 1700007200));
        return Json{{"player_rank_list", players ? list : Json::array()},
                    {"ranking", players ? 2 : -1},
                    {"score", "5"},
                    {"stage_id", ""},
                    {"alliance_rank_list", players ? Json::array() : Alliances()},
                    {"alliance_ranking", -1},
                    {"alliance_score", "0"},
                    {"self_alliance", nullptr}};
    });
    server.Reply("get_rank_reward_list", [](const GameServer::Request&) {
        return Json{{"player_reward_dict", {{"1", Leaders()[0]}}}, {"alliance_reward_dict", {{"1", Alliances()[0]}}}};
    });
    server.Reply("show_complete_rank", [](const GameServer::Request&) {
        return Json{{"player_reward_list", Leaders()}, {"alliance_reward_list", Alliances()}};
    });
    // A fixed reply: no claim is recorded, so repeating it yields the same reward.
    server.Reply("collect_ranking_reward",
                 Json{{"yield_result", Json::array({Json::array({"u", Json::array({"p-gem", 20})})})}});
}

}  // namespace testsupport
